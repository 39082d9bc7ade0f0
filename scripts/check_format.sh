#!/usr/bin/env bash
# Checks every C++ file of the project (src, server, tests, tools, bench and
# fuzz where there is one) against its formatting, the .clang-format nearest
# up from the file: clang-format in dry-run mode names each difference, and
# the check fails on any. `clang-format -i <file>` mends a file.
# Run by the test suite (Formatting.EveryCppFileMatchesClangFormat).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || {
  echo "check_format: clang-format is missing (scripts/setup.sh installs it)" >&2
  exit 1
}
folders=()
for f in src server tests tools bench fuzz; do
  if [ -d "$f" ]; then folders+=("$f"); fi
done
count=$(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' \) | wc -l)
if ! find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' -o -name '*.hpp' \) -print0 |
  xargs -0 -n 64 -P 4 clang-format --dry-run --Werror; then
  echo "check_format: the files above differ from their .clang-format (clang-format -i <file> mends one)" >&2
  exit 1
fi
echo "check_format: $count files match their .clang-format"
