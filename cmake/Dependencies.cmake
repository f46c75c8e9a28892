# Header-only libraries come from Debian's packages in /usr/include. Only their own folders are put on
# the include path (through links in the build folder), never /usr/include itself, whose Linux headers
# must not reach the Windows build.
set(CORVANE_THIRDPARTY_INCLUDE ${CMAKE_BINARY_DIR}/thirdparty/include)
file(MAKE_DIRECTORY ${CORVANE_THIRDPARTY_INCLUDE})
foreach(entry rapidxml utf8 utf8.h utf8cpp boost)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${CORVANE_THIRDPARTY_INCLUDE}/${entry} SYMBOLIC)
endforeach()
add_library(corvane_thirdparty INTERFACE)
target_include_directories(corvane_thirdparty SYSTEM INTERFACE ${CORVANE_THIRDPARTY_INCLUDE})
target_compile_definitions(corvane_thirdparty INTERFACE BOOST_ALL_NO_LIB)

# GoogleTest, built from Debian's sources with the cross compiler.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(target gtest gtest_main gmock gmock_main)
  target_compile_options(${target} PRIVATE -g0)  # like the tests (tests/CMakeLists.txt)
endforeach()
