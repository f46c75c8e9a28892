# Sourced by the scripts: configuring and building, and choosing the build whose programs Wine runs.
# Expects $root (the source folder) and $build (the 32-bit build folder).

# configure_and_build <folder> <i686|x86_64> [-D<variable>=<value>...] [targets...]
# These are test builds: without the publisher's certificate, the tests' authority signs the program.
configure_and_build() {
  local folder=$1 arch=$2 settings=()
  shift 2
  while [ $# -gt 0 ] && [ "${1#-D}" != "$1" ]; do settings+=("$1"); shift; done
  cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" \
    -DCORVANE_TEST_SIGNING=ON "${settings[@]}" >/dev/null
  if [ $# -gt 0 ]; then cmake --build "$folder" --target "$@"; else cmake --build "$folder"; fi
}

# The program ships as a 32-bit executable, and Wine runs the 32-bit build wherever the machine can
# run 32-bit x86 code. Some virtual machines run 64-bit code only; there Wine runs a 64-bit build of
# the same sources, in the folder named here.
if "$root/tools/runs-32bit-code"; then
  wine_arch=i686
  wine_build=$build
else
  wine_arch=x86_64
  wine_build=$build-x64
fi
