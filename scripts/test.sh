#!/usr/bin/env bash
# Installs the dependencies, builds everything with warnings as errors and
# runs every test; then builds the suite a second time with AddressSanitizer
# and UndefinedBehaviorSanitizer (build-asan) and runs it again.
# TOVRIN_BUILD_DIR and TOVRIN_ASAN_BUILD_DIR move the build folders.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TOVRIN_BUILD_DIR:-$root/build}"
asan="${TOVRIN_ASAN_BUILD_DIR:-$root/build-asan}"
jobs="$(nproc)"

"$root/scripts/install-deps.sh"

# The compiler cache outlives the build folders: a clean clone on the same
# machine compiles only what changed. Paths are hashed relative to the
# checkout, so clones in other folders share it.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi

run_suite() {
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${launcher[@]}"
cmake --build "$build" -j "$jobs"
run_suite "$build"

# No optimisation (a third less compile time) and line tables only (reports
# still name the line).
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DTOVRIN_SANITIZERS=ON -DTOVRIN_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${launcher[@]}"
cmake --build "$asan" -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 run_suite "$asan"
