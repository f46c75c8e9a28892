# The shipped executable must stay small (a web installer is downloaded before anything else), so
# Release builds optimise for size, and every function and object gets its own section so that the
# linker drops what nothing references (most of all in the static runtime and Boost).
#
# Why -Os and not -O2: the README's release section holds the measurements (size of the shipped
# executable, download throughput). The download loop waits on the network and the disk, not on code.
# CORVANE_OPTIMIZE exists to repeat those measurements; release builds keep its default.
#
# -g: the debug information does not ship; it is split off into a file beside the executable for
# crash analysis (cmake/Shipping.cmake). It costs the program's code about a third more compile
# time; test code goes without (tests/CMakeLists.txt).
set(CORVANE_OPTIMIZE "-Os" CACHE STRING "Optimisation option of Release builds")
foreach(lang C CXX)
  set(CMAKE_${lang}_FLAGS_RELEASE "${CORVANE_OPTIMIZE} -g -DNDEBUG")
endforeach()
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

# No run-time type information: nothing asks an object for its type (no dynamic_cast, no typeid), and
# the type records of every class with virtual functions cost the executable about 9 KB. Thrown
# exceptions keep their type records, so catching by type works as before. Every target gets it, the
# test framework too, so that all of them agree on the classes they share.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
