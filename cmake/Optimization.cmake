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

# Link-time optimisation of the shipped program: the optimiser sees the whole program at its link,
# inlines across files and drops every function nothing calls (without it, the unwind table of an
# object file keeps all of that file's functions, used or not). The program's objects carry GCC's
# intermediate code beside their machine code (-ffat-lto-objects), so the test programs, which link
# the same library, link the machine code as before instead of optimising the whole program once
# more for each of them: every link says -fno-lto (else GCC's linker plugin takes the intermediate
# code wherever it finds it), and the shipped program's link overrides that. One partition: PE has
# no hidden symbols, and GCC 12 stops with an internal error (in binds_to_current_def_p) on the
# symbols it shares between partitions.
add_link_options($<$<CONFIG:Release>:-fno-lto>)

function(corvane_compile_for_link_optimization target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-flto -ffat-lto-objects>)
endfunction()

function(corvane_optimize_link target)
  target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-flto -flto-partition=one>)
endfunction()
