# Two clean builds of one commit give the same executable byte for byte, wherever their folders are
# and whenever they run, so that anyone can rebuild a release and compare it with the shipped file
# (tests/release/reproducible_test.py proves it).
#
# Paths: debug information and __FILE__ (Boost's exceptions carry it) name sources relative to the
# source folder ("app/main.cpp"), and the build folder, where the compiler runs, as ".": so gdb run
# in a checkout finds the sources. GCC applies the last matching map, so the build folder, which
# may lie inside the source folder, comes last.
set(CORVANE_PATH_MAPS
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
  -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
add_compile_options(${CORVANE_PATH_MAPS})
# The shipped program's link compiles once more (link-time optimisation, cmake/Optimization.cmake).
add_link_options(${CORVANE_PATH_MAPS})

# Time: the linker leaves the PE header's time stamp 0, and objcopy (which strips the shipped
# executable afterwards) writes SOURCE_DATE_EPOCH there instead of the time of day
# (CORVANE_OBJCOPY_ENV). windres already writes 0 as the time stamp of the resource directories.
add_link_options(-Wl,--no-insert-timestamp)
set(CORVANE_OBJCOPY_ENV ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0)

# Archives without time stamps, owners or modes (Debian's ar does this by default; others may not).
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_FINISH "<CMAKE_RANLIB> -D <TARGET>")
endforeach()
