# Which build configurations exist: the regions, languages and product ids that the program accepts in
# its string table, read from the program's own tables, so that the build refuses exactly what the
# program would refuse at start-up, and in the program's own words. A language is built only when it
# has a catalog.
#
# Included by the top-level CMakeLists.txt; also runs on its own, without a compiler, to check and list
# configurations (scripts/build-config):
#   cmake -DCORVANE_PATTERNS="Europe/de,fr/all;Global/en/presenter" -P cmake/Configurations.cmake
# prints one configuration a line ("Region/language/product_id"), or the refusals and fails; with
# -DCORVANE_PUBLISHER=... it checks the publisher too.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

get_filename_component(CORVANE_CONFIG_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
# The tests point a check run at another folder of catalogs, to see a language without one refused.
if(NOT (CMAKE_SCRIPT_MODE_FILE AND DEFINED CORVANE_CATALOG_DIR))
  set(CORVANE_CATALOG_DIR "${CORVANE_CONFIG_SOURCE_DIR}/resources/catalogs")
endif()

# The text between "<name>[] = {" and the next "};" of a C++ source.
function(_corvane_table_text content name out)
  string(FIND "${content}" "${name}[] = {" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "cmake/Configurations.cmake: table ${name} not found: the program's sources changed shape")
  endif()
  string(SUBSTRING "${content}" ${start} -1 rest)
  string(FIND "${rest}" "};" end)
  string(SUBSTRING "${rest}" 0 ${end} table)
  set(${out} "${table}" PARENT_SCOPE)
endfunction()

# The wide string literals of a table, in table order.
function(_corvane_table_strings content name out)
  _corvane_table_text("${content}" ${name} table)
  string(REGEX MATCHALL "L\"[^\"]*\"" literals "${table}")
  set(values "")
  foreach(literal IN LISTS literals)
    string(REGEX REPLACE "^L\"(.*)\"$" "\\1" value "${literal}")
    list(APPEND values "${value}")
  endforeach()
  set(${out} "${values}" PARENT_SCOPE)
endfunction()

function(_corvane_match regex content what out)
  if(NOT content MATCHES "${regex}")
    message(FATAL_ERROR "cmake/Configurations.cmake: ${what} not found: the program's sources changed shape")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(${out}_2 "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# The text of the mapping error a conversion function throws ("enum mapping failed: <source> to <target>"),
# composed as lib/i18n/language_region.cpp composes it.
function(_corvane_mapping_error source header function table out)
  _corvane_match("std::string\\(\"([^\"]*)\"\\) \\+ sourceType \\+ \"([^\"]*)\" \\+ targetType" "${source}"
    "the mapping error's text" prefix)
  _corvane_match("${function}\\([^)]*\\) {[^}]*FindValue\\(${table}, [A-Za-z]+, ([A-Za-z]+), ([A-Za-z]+)\\)"
    "${source}" "the type names used by ${function}" source_type)
  _corvane_match("${source_type}\\[\\] = \"([^\"]*)\"" "${header}" "${source_type}" source_name)
  _corvane_match("${source_type_2}\\[\\] = \"([^\"]*)\"" "${header}" "${source_type_2}" target_name)
  set(${out} "${prefix}${source_name}${prefix_2}${target_name}" PARENT_SCOPE)
endfunction()

file(READ "${CORVANE_CONFIG_SOURCE_DIR}/lib/i18n/language_region.cpp" _corvane_codes_source)
file(READ "${CORVANE_CONFIG_SOURCE_DIR}/lib/i18n/language_region.h" _corvane_codes_header)
file(READ "${CORVANE_CONFIG_SOURCE_DIR}/lib/productconfig/product_table.cpp" _corvane_products_source)

_corvane_table_strings("${_corvane_codes_source}" kRegionNames CORVANE_ACCEPTED_REGIONS)
_corvane_table_strings("${_corvane_codes_source}" kLanguageSettingCodes CORVANE_ACCEPTED_LANGUAGES)
_corvane_table_strings("${_corvane_products_source}" kProductIdTable CORVANE_ACCEPTED_PRODUCT_IDS)

_corvane_mapping_error("${_corvane_codes_source}" "${_corvane_codes_header}" RegionFromName kRegionNames
  CORVANE_REGION_REFUSAL)
_corvane_mapping_error("${_corvane_codes_source}" "${_corvane_codes_header}" LanguageFromSettingCode
  kLanguageSettingCodes CORVANE_LANGUAGE_REFUSAL)
_corvane_match("ProductCodeFromId\\([^)]*\\) {[^}]*}[^}]*throw std::runtime_error\\(\"([^\"]*)\"\\)"
  "${_corvane_products_source}" "the error of ProductCodeFromId" CORVANE_PRODUCT_REFUSAL)

# corvane_catalog_file(<language> <out>): the catalog of a language (it may not exist).
function(corvane_catalog_file language out)
  set(${out} "${CORVANE_CATALOG_DIR}/${language}.xml" PARENT_SCOPE)
endfunction()

# corvane_configuration_errors(<region> <language> <product_id> <out>): what is wrong with a
# configuration, one line each, in the order the program checks its settings; empty when it builds.
function(corvane_configuration_errors region language product_id out)
  set(errors "")
  string(REPLACE ";" ", " regions "${CORVANE_ACCEPTED_REGIONS}")
  string(REPLACE ";" ", " languages "${CORVANE_ACCEPTED_LANGUAGES}")
  string(REPLACE ";" ", " product_ids "${CORVANE_ACCEPTED_PRODUCT_IDS}")
  if(NOT region IN_LIST CORVANE_ACCEPTED_REGIONS)
    list(APPEND errors "region \"${region}\": ${CORVANE_REGION_REFUSAL} (the program accepts ${regions})")
  endif()
  corvane_catalog_file("${language}" catalog)
  if(NOT language IN_LIST CORVANE_ACCEPTED_LANGUAGES)
    list(APPEND errors "language \"${language}\": ${CORVANE_LANGUAGE_REFUSAL} (the program accepts ${languages})")
  elseif(NOT EXISTS "${catalog}")
    list(APPEND errors "language \"${language}\": no catalog for this language (${catalog} is missing)")
  endif()
  if(NOT product_id IN_LIST CORVANE_ACCEPTED_PRODUCT_IDS)
    list(APPEND errors "product id \"${product_id}\": ${CORVANE_PRODUCT_REFUSAL} (the program accepts ${product_ids})")
  endif()
  set(${out} "${errors}" PARENT_SCOPE)
endfunction()

# corvane_publisher_errors(<publisher> <out>): the publisher becomes a wide string literal of the program.
function(corvane_publisher_errors publisher out)
  set(errors "")
  if(publisher STREQUAL "")
    list(APPEND errors "publisher: empty (the package's signer must carry a name)")
  elseif(publisher MATCHES "[\"\\\\]")
    list(APPEND errors "publisher \"${publisher}\": quotes and backslashes are not supported")
  endif()
  set(${out} "${errors}" PARENT_SCOPE)
endfunction()

# corvane_expand_configurations(<patterns> <out>): "REGION/LANGUAGE/PRODUCT_ID" patterns, each part one
# value, several joined by commas, or "all" (every value the program accepts), to the configurations
# they name ("Region/language/product_id", each once, in pattern order).
function(corvane_expand_configurations patterns out)
  set(configurations "")
  foreach(pattern IN LISTS patterns)
    string(REPLACE "/" ";" parts "${pattern}")
    list(LENGTH parts count)
    if(NOT count EQUAL 3)
      message(FATAL_ERROR "configuration \"${pattern}\": expected REGION/LANGUAGE/PRODUCT_ID")
    endif()
    set(kinds REGIONS LANGUAGES PRODUCT_IDS)
    foreach(part kind IN ZIP_LISTS parts kinds)
      if(part STREQUAL "all")
        set(${kind} "${CORVANE_ACCEPTED_${kind}}")
      else()
        string(REPLACE "," ";" ${kind} "${part}")
      endif()
    endforeach()
    foreach(region IN LISTS REGIONS)
      foreach(language IN LISTS LANGUAGES)
        foreach(product_id IN LISTS PRODUCT_IDS)
          list(APPEND configurations "${region}/${language}/${product_id}")
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES configurations)
  set(${out} "${configurations}" PARENT_SCOPE)
endfunction()

# corvane_refuse_configurations(<configurations> [<publisher>]): stops with every refusal at once.
function(corvane_refuse_configurations configurations)
  set(report "")
  list(REMOVE_ITEM configurations "")
  foreach(configuration IN LISTS configurations)
    string(REPLACE "/" ";" parts "${configuration}")
    list(GET parts 0 region)
    list(GET parts 1 language)
    list(GET parts 2 product_id)
    corvane_configuration_errors("${region}" "${language}" "${product_id}" errors)
    foreach(error IN LISTS errors)
      string(APPEND report "\n  ${configuration}: ${error}")
    endforeach()
  endforeach()
  if(ARGC GREATER 1)
    corvane_publisher_errors("${ARGV1}" errors)
    foreach(error IN LISTS errors)
      string(APPEND report "\n  ${error}")
    endforeach()
  endif()
  if(report)
    message(FATAL_ERROR "Configuration refused:${report}")
  endif()
endfunction()

# corvane_add_configurations(<configurations>): one installer per configuration, built only on request:
# target corvane_configurations builds the programs, corvane_configuration_resources only their
# resources. The programs go to CORVANE_BUILD_OUTPUT_DIR/<Region>-<language>-<product_id>/<processor>/,
# and CORVANE_BUILD_OUTPUT_DIR/configurations-<processor>.tsv lists, a line each, the configuration,
# its program and its resource object.
function(corvane_add_configurations configurations)
  if(NOT configurations)
    return()
  endif()
  add_custom_target(corvane_configurations)
  add_custom_target(corvane_configuration_resources)
  set(listing "")
  foreach(configuration IN LISTS configurations)
    string(REPLACE "/" ";" parts "${configuration}")
    list(GET parts 0 region)
    list(GET parts 1 language)
    list(GET parts 2 product_id)
    set(name "${region}-${language}-${product_id}")
    set(target "CorvaneSetup-${name}")
    corvane_add_installer(${target} MAIN ${PROJECT_SOURCE_DIR}/app/main.cpp
      REGION "${region}" LANGUAGE "${language}" PRODUCT_ID "${product_id}")
    set_target_properties(${target} PROPERTIES OUTPUT_NAME CorvaneSetup EXCLUDE_FROM_ALL ON
      RUNTIME_OUTPUT_DIRECTORY "${CORVANE_BUILD_OUTPUT_DIR}/${name}/${CMAKE_SYSTEM_PROCESSOR}")
    set_target_properties(${target}_resources PROPERTIES EXCLUDE_FROM_ALL ON)
    add_dependencies(corvane_configurations ${target})
    add_dependencies(corvane_configuration_resources ${target}_resources)
    string(APPEND listing "${configuration}\t$<TARGET_FILE:${target}>\t$<TARGET_OBJECTS:${target}_resources>\n")
  endforeach()
  file(GENERATE OUTPUT "${CORVANE_BUILD_OUTPUT_DIR}/configurations-${CMAKE_SYSTEM_PROCESSOR}.tsv" CONTENT "${listing}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  corvane_expand_configurations("${CORVANE_PATTERNS}" _configurations)
  if(DEFINED CORVANE_PUBLISHER)
    corvane_refuse_configurations("${_configurations}" "${CORVANE_PUBLISHER}")
  else()
    corvane_refuse_configurations("${_configurations}")
  endif()
  foreach(_configuration IN LISTS _configurations)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${_configuration}")
  endforeach()
endif()
