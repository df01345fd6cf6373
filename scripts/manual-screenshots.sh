#!/usr/bin/env bash
# Makes the user manual's screenshots anew: lays out the demo (scripts/demo.sh)
# and starts there, in the program's place, the screenshot program
# tovrin-manual-shots, which starts as the program does and saves a grab of
# every registered window at its default size as
# docs/manual/images/<window name>.png.
#
# The pictures are committed, and the build makes the manual from the
# committed ones: a build and CI need no display and no demo. Run this after
# a change to a window, look at the pictures and commit them.
# Without a display it runs on Qt's offscreen platform.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TOVRIN_BUILD_DIR:-$root/build}"
images="$root/docs/manual/images"

"$root/scripts/install-deps.sh"
# The build CI makes (CMakePresets.json), so a warning or a name clash shows
# here too.
# shellcheck source=compiler-cache.sh
. "$root/scripts/compiler-cache.sh"
cmake --preset ci -S "$root" -B "$build" "${launcher[@]}"
cmake --build "$build" -j "$(nproc)" --target tovrin-manual-shots
mkdir -p "$images"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
TOVRIN_GRAB="$images" TOVRIN_DEMO_PROGRAM="$build/tests/tovrin-manual-shots" TOVRIN_BUILD_DIR="$build" \
  "$root/scripts/demo.sh"
echo "Screenshots: $images"
