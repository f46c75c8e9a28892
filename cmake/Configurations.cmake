# Which build configurations exist: the regions, languages and product ids that the program accepts in
# its string table, read from the table files the program compiles (lib/i18n/language_region.def,
# lib/productconfig/product_ids.def), so that the build refuses exactly what the program would refuse
# at start-up, and in the program's own words. A language is built only when it has a catalog.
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

# _corvane_read_table(<file> <prefix> <entry>...): reads a table file that the program compiles (one
# entry a line, "NAME(argument, ...)", arguments being identifiers, numbers or "strings" without
# quotes or backslashes inside) and sets <prefix>_<NAME> to the first string of each line of every
# named kind, in file order, and <prefix>_<what>_REFUSAL to the text of each line
# "CORVANE_REFUSAL(<what>, "<text>")". Stops at a line that is neither a comment, blank, nor such
# an entry, so that a table changed out of shape cannot pass unread.
function(_corvane_read_table file prefix)
  set(argument "(\"[^\"\\]*\"|[A-Za-z_][A-Za-z0-9_]*|[0-9]+)")
  file(STRINGS "${file}" lines ENCODING UTF-8)
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  endif()
  foreach(kind IN LISTS ARGN)
    set(values_${kind} "")
  endforeach()
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^//")
      continue()
    endif()
    if(line MATCHES "^CORVANE_REFUSAL\\(([A-Za-z]+), \"([^\"\\]*)\"\\)$")
      set(${prefix}_${CMAKE_MATCH_1}_REFUSAL "${CMAKE_MATCH_2}" PARENT_SCOPE)
      continue()
    endif()
    if(NOT line MATCHES "^([A-Z_]+)\\(${argument}(, ${argument})*\\)$" OR NOT CMAKE_MATCH_1 IN_LIST ARGN)
      message(FATAL_ERROR "${file}: cannot read the line \"${line}\"")
    endif()
    set(kind "${CMAKE_MATCH_1}")
    string(REGEX MATCH "\"[^\"]*\"" value "${line}")
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" value "${value}")
    list(APPEND values_${kind} "${value}")
  endforeach()
  foreach(kind IN LISTS ARGN)
    set(${prefix}_${kind} "${values_${kind}}" PARENT_SCOPE)
  endforeach()
endfunction()

_corvane_read_table("${CORVANE_CONFIG_SOURCE_DIR}/lib/i18n/language_region.def" _corvane
  CORVANE_LANGUAGE CORVANE_REGION)
_corvane_read_table("${CORVANE_CONFIG_SOURCE_DIR}/lib/productconfig/product_ids.def" _corvane
  CORVANE_PRODUCT_ID)
set(CORVANE_ACCEPTED_REGIONS "${_corvane_CORVANE_REGION}")
set(CORVANE_ACCEPTED_LANGUAGES "${_corvane_CORVANE_LANGUAGE}")
set(CORVANE_ACCEPTED_PRODUCT_IDS "${_corvane_CORVANE_PRODUCT_ID}")
set(CORVANE_REGION_REFUSAL "${_corvane_Region_REFUSAL}")
set(CORVANE_LANGUAGE_REFUSAL "${_corvane_Language_REFUSAL}")
set(CORVANE_PRODUCT_REFUSAL "${_corvane_ProductId_REFUSAL}")
foreach(_corvane_list ACCEPTED_REGIONS ACCEPTED_LANGUAGES ACCEPTED_PRODUCT_IDS REGION_REFUSAL LANGUAGE_REFUSAL
        PRODUCT_REFUSAL)
  if(CORVANE_${_corvane_list} STREQUAL "")
    message(FATAL_ERROR "cmake/Configurations.cmake: the program's tables give no CORVANE_${_corvane_list}")
  endif()
endforeach()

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
    corvane_optimize_link(${target})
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
