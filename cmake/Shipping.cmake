# corvane_ship_executable(<target>)
# Makes the target's file the executable as it ships, after each link: its debug information and
# symbol table move to <file>.debug beside it (kept for crash analysis, never shipped; gdb and
# addr2line find it through the executable's .gnu_debuglink section, which also holds its CRC),
# then the executable is signed (cmake/Signing.cmake).
function(corvane_ship_executable target)
  set(file $<TARGET_FILE:${target}>)
  # The linker's map beside the executable: what each library and object file puts into it
  # (scripts/size-report reads it).
  target_link_options(${target} PRIVATE "LINKER:-Map=${file}.map")
  # Optimised as a whole at its link (cmake/Optimization.cmake).
  corvane_optimize_link(${target})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CORVANE_OBJCOPY_ENV} ${CMAKE_OBJCOPY} --only-keep-debug ${file} ${file}.debug
    COMMAND ${CORVANE_OBJCOPY_ENV} ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${file}.debug ${file}
    COMMENT "Splitting the debug information off $<TARGET_FILE_NAME:${target}>"
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY ADDITIONAL_CLEAN_FILES ${file}.debug ${file}.map)
  corvane_sign_executable(${target})
endfunction()
