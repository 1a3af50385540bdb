#!/bin/sh
# Rebuilds from their pinned sources the tables whose builders need node and npm packages, and
# fails unless each is byte for byte the committed one. The tests check the rest (the builders
# that need only python3, the polyphones, the almanac table, tools/check-tables.py).
#   tools/check-data.sh
# Needs what tools/setup-debian.sh installs, and node and npm: on Debian, run as root (or with
# sudo) where they are missing, it installs them. The npm packages go into node_modules folders
# under tools/ (about 700 MB); every step prints its time.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    if [ "$(id -u)" = 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm
fi

failed=""
step() {
    name=$1
    shift
    start=$(date +%s)
    if "$@"; then
        echo "check-data: $name passed in $(($(date +%s) - start)) s"
    else
        echo "check-data: $name FAILED after $(($(date +%s) - start)) s" >&2
        failed="$failed $name"
    fi
}

# The calendar's golden test files, written by the reference calendar.
calendar_golden() {
    dir=tools/calendar-reference
    [ -d "$dir/node_modules/lunar-javascript" ] ||
        (cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts)
    out=$(mktemp -d)
    node "$dir/golden.js" "$out" >/dev/null && node "$dir/chart-golden.js" "$out" >/dev/null || {
        rm -rf "$out"
        return 1
    }
    stale=""
    for built in "$out"/*; do
        cmp -s "$built" "tests/data/calendar/$(basename "$built")" || stale="$stale $(basename "$built")"
    done
    rm -rf "$out"
    [ -z "$stale" ] || { echo "tests/data/calendar: out of date:$stale" >&2; return 1; }
    echo "tests/data/calendar is up to date"
}

step character-tables sh tools/build-tables.sh --check
step verse python3 tools/verse/build.py --check
step cities sh tools/cities/build-cities.sh --check
step calendar-golden calendar_golden
[ -z "$failed" ] || { echo "check-data: out of date or failing:$failed" >&2; exit 1; }
echo "check-data: every table is what its builder makes"
