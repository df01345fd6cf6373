#!/usr/bin/env bash
# Installs the dependencies, builds everything with warnings as errors and
# runs every test; then builds the suite a second time with AddressSanitizer
# and UndefinedBehaviorSanitizer (build-asan) and runs it again.
# TOVRIN_BUILD_DIR and TOVRIN_ASAN_BUILD_DIR move the build folders.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TOVRIN_BUILD_DIR:-$root/build}"
asan="${TOVRIN_ASAN_BUILD_DIR:-$root/build-asan}"

"$root/scripts/install-deps.sh"

# Every C++ file follows .clang-format.
"$root/scripts/check-format.sh"

# As many compile jobs as there are cores, but no more than memory holds: a
# unity batch of window tests under the sanitizers takes up to 2 GiB.
cores="$(nproc)"
mem_kib="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)"
jobs=$((mem_kib / (2 * 1024 * 1024)))
((jobs > cores)) && jobs=$cores
((jobs < 1)) && jobs=1

# shellcheck source=compiler-cache.sh
. "$root/scripts/compiler-cache.sh"

step() {
  local started=$SECONDS
  "$@"
  echo "== $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s: $*" >&2
}

run_suite() {
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$cores")
}

# The presets (CMakePresets.json) compile with warnings as errors and in
# unity batches: the Qt and GoogleTest headers and their templates are then
# compiled once a batch rather than once a file. Both keep line tables only:
# reports still name the line, at a fraction of the full debug information's
# compile and link time.
step cmake --preset ci -S "$root" -B "$build" "${launcher[@]}"
step cmake --build "$build" -j "$jobs"
step run_suite "$build"

# The sanitizer build has no optimisation (a third less compile time).
step cmake --preset asan -S "$root" -B "$asan" "${launcher[@]}"
step cmake --build "$asan" -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 step run_suite "$asan"
