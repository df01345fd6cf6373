#!/usr/bin/env bash
# Checks that the C++ lines changed since a base follow .clang-format:
#   scripts/check-format.sh [base]
# The base defaults to the merge base with main, else HEAD~1. Only changed
# lines are checked (clang-format --lines), as existing code is not
# reformatted; an added file is checked whole. Fails naming each file whose
# changed lines clang-format would alter.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format > /dev/null; then
    echo "check-format: clang-format is not installed" >&2
    exit 1
fi

base=${1:-}
if [[ -z $base ]]; then
    base=$(git merge-base HEAD main 2> /dev/null || true)
    if [[ -z $base || $base == "$(git rev-parse HEAD)" ]]; then
        base=$(git rev-parse --verify -q HEAD~1 || true)
    fi
fi
if [[ -z $base ]]; then
    echo "check-format: no base to compare with" >&2
    exit 1
fi

# file<TAB>first:last for every added or changed run of lines (renames
# followed, so a moved file is judged by the lines it changed).
declare -A ranges=()
while IFS=$'\t' read -r file range; do
    ranges[$file]+=" --lines=$range"
done < <(git diff -M -U0 --diff-filter=AMR "$base" -- '*.cpp' '*.h' '*.hpp' '*.cc' | awk '
    /^\+\+\+ / { file = substr($0, 7); next }
    /^@@ / {
        split($3, plus, ",")
        start = substr(plus[1], 2); count = (2 in plus) ? plus[2] : 1
        if (count > 0) print file "\t" start ":" start + count - 1
    }')

failed=0
for file in "${!ranges[@]}"; do
    # shellcheck disable=SC2086
    if ! clang-format --dry-run --Werror ${ranges[$file]} "$file"; then
        failed=1
    fi
done
if ((failed)); then
    echo "check-format: changed lines above do not follow .clang-format (git clang-format $base formats them)" >&2
    exit 1
fi
echo "check-format: ${#ranges[@]} changed C++ files follow .clang-format"
