# corvane_add_installer(<target> MAIN <source> [REGION r] [LANGUAGE l] [PRODUCT_ID p] [LIBRARIES ...])
# Builds one installer executable: the entry point, the shared library, and resources carrying the
# given configuration (the build's cache settings by default), with the catalog of its language. Test
# builds of the program use it too. The resources are an object library of their own, <target>_resources,
# so that a configuration's resources can be built without the program.
function(corvane_add_installer target)
  cmake_parse_arguments(ARG "" "MAIN;REGION;LANGUAGE;PRODUCT_ID" "LIBRARIES" ${ARGN})
  foreach(setting REGION LANGUAGE PRODUCT_ID)
    if(NOT DEFINED ARG_${setting})
      set(ARG_${setting} "${CORVANE_${setting}}")
    endif()
  endforeach()

  set(CONFIG_REGION "${ARG_REGION}")
  set(CONFIG_LANGUAGE "${ARG_LANGUAGE}")
  set(CONFIG_PRODUCT_ID "${ARG_PRODUCT_ID}")
  corvane_catalog_file("${ARG_LANGUAGE}" catalog)
  if(NOT EXISTS "${catalog}")
    # Only test builds get here (the top level refuses such a language): a program built to prove
    # its own refusal of the language still needs a catalog to show that refusal with.
    corvane_catalog_file(en catalog)
  endif()
  set(CONFIG_CATALOG "${catalog}")
  set(CONFIG_MANIFEST "${PROJECT_SOURCE_DIR}/resources/installer.manifest")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/installer.rc.in ${rc} @ONLY)

  add_library(${target}_resources OBJECT ${rc})
  # The script includes resources/dialogs.rc and resources/resource_ids.h by their project paths.
  target_include_directories(${target}_resources PRIVATE ${PROJECT_SOURCE_DIR})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
    "${catalog};${PROJECT_SOURCE_DIR}/resources/installer.manifest;${CORVANE_RESOURCE_INCLUDES}")
  # resources/pictures.rc and the files it names are found through the resources folder.
  set_property(SOURCE ${rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/resources)
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${CORVANE_PICTURE_FILES})
  add_executable(${target} WIN32 ${ARG_MAIN} ${PROJECT_SOURCE_DIR}/app/terminate_handler.cpp
    $<TARGET_OBJECTS:${target}_resources>)
  target_link_libraries(${target} PRIVATE corvane_core ${ARG_LIBRARIES})
  target_link_options(${target} PRIVATE -mwindows -municode)
  corvane_compile_for_link_optimization(${target})
endfunction()
