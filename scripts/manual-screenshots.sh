#!/usr/bin/env bash
# Makes the user manual's pictures from the windows as they are built: lays
# out a demo of its own (scripts/demo.sh, the programs taken as built) in
# <build>/manual/demo and starts there, in the program's place, the screenshot
# program tovrin-manual-shots, which saves a picture of every window the
# manual shows, and beside it the texts it shows, in <build>/manual/images.
# The build runs it (cmake/Manual.cmake) whenever a window or the demo
# changes; it needs no display: the windows are drawn on Qt's offscreen
# platform, as the tests draw them.
#   manual-screenshots.sh <build folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?the build folder}" && pwd)"
images="$build/manual/images"

rm -rf "$images"
mkdir -p "$images"
export QT_QPA_PLATFORM=offscreen
TOVRIN_GRAB="$images" TOVRIN_DEMO_PROGRAM="$build/tests/tovrin-manual-shots" TOVRIN_BUILD_DIR="$build" \
  TOVRIN_DEMO_DIR="$build/manual/demo" TOVRIN_DEMO_BUILT=1 "$root/scripts/demo.sh" > "$build/manual/shots.log" 2>&1 \
  || {
    cat "$build/manual/shots.log" >&2
    exit 1
  }
