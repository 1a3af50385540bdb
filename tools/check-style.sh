#!/bin/sh
# Style checks that the tests run:
#   tools/check-style.sh cpp      every tracked .cpp and .h is as clang-format formats it with the
#                                 repository's .clang-format
#   tools/check-style.sh python   every tracked Python script passes pyflakes (unused imports and
#                                 names, undefined names, syntax)
# Exit status 0 when clean, 1 with every fault listed, 77 (skipped) when the tool is missing or
# the sources are not a git checkout. The .clang-format is written for clang-format 14 (Debian
# 12); other versions break some lines otherwise, so with another version the check is skipped.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "not a git checkout: style not checked"; exit 77; }
files() { git ls-files -z "$@"; }

case ${1:-} in
cpp)
    tool=$(command -v clang-format-14 || command -v clang-format) ||
        { echo "clang-format not installed: C++ format not checked"; exit 77; }
    version=$("$tool" --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
    [ "$version" = 14 ] ||
        { echo "$tool is version $version, not 14: C++ format not checked"; exit 77; }
    files '*.cpp' '*.h' | xargs -0 "$tool" --dry-run -Werror ||
        { echo "run: clang-format -i on the files above" >&2; exit 1; }
    echo "C++ sources formatted: $(files '*.cpp' '*.h' | tr '\0' '\n' | wc -l) files" ;;
python)
    tool=$(command -v pyflakes3 || command -v pyflakes) ||
        { echo "pyflakes not installed: Python not checked"; exit 77; }
    files '*.py' | xargs -0 "$tool" || exit 1
    echo "Python scripts clean: $(files '*.py' | tr '\0' '\n' | wc -l) files" ;;
*)
    echo "usage: tools/check-style.sh cpp|python" >&2
    exit 2 ;;
esac
