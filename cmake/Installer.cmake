# corvane_add_installer(<target> MAIN <source> [REGION r] [LANGUAGE l] [PRODUCT_ID p] [LIBRARIES ...])
# Builds one installer executable: the entry point, the shared library, and resources carrying the
# given configuration (the build's cache settings by default). Test builds of the program use it too.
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
  set(CONFIG_CATALOG "${CORVANE_CATALOG_FILE}")
  set(CONFIG_MANIFEST "${PROJECT_SOURCE_DIR}/resources/installer.manifest")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/installer.rc.in ${rc} @ONLY)

  add_executable(${target} WIN32 ${ARG_MAIN} ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
    "${CORVANE_CATALOG_FILE};${PROJECT_SOURCE_DIR}/resources/installer.manifest;${CORVANE_RESOURCE_INCLUDES}")
  # resources/pictures.rc and the files it names are found through the resources folder.
  set_property(SOURCE ${rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/resources)
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${CORVANE_PICTURE_FILES})
  target_link_libraries(${target} PRIVATE corvane_core ${ARG_LIBRARIES})
  target_link_options(${target} PRIVATE -mwindows -municode)
endfunction()
