#!/usr/bin/env bash
# Checks that every C++ file of the tree follows .clang-format:
#   scripts/check-format.sh
# Fails naming each file clang-format would alter; `clang-format -i` on the
# named files (or `git clang-format` before a commit) formats them.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format > /dev/null; then
    echo "check-format: clang-format is not installed" >&2
    exit 1
fi

mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 clang-format --dry-run --Werror; then
    echo "check-format: the files above do not follow .clang-format (clang-format -i formats them)" >&2
    exit 1
fi
echo "check-format: ${#files[@]} C++ files follow .clang-format"
