#!/bin/sh
# Rebuilds every character table in data/ from the open sources and checks the result.
#   tools/build-tables.sh [--check]
# --check writes the tables into a temporary folder instead and fails unless each is byte for
# byte the committed one; either way tools/check-tables.py then checks data/.
# Needs: unicode-data, opencc (opencc_dict) and libopencc-data from Debian, python3, node and
# npm (pinyin-pro is installed into tools/node_modules at the version that package-lock.json pins).
set -e
tools=$(cd "$(dirname "$0")" && pwd)
data="$tools/../data"
unicode_dir=${UNICODE_DIR:-/usr/share/unicode}
opencc_dir=${OPENCC_DIR:-/usr/share/opencc}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check=
[ "${1:-}" = --check ] && check=1
out=$data
[ -z "$check" ] || { out=$work/out; mkdir "$out"; }

[ -d "$tools/node_modules/pinyin-pro" ] || (cd "$tools" && npm ci --no-audit --no-fund)

opencc_dict -i "$opencc_dir/STCharacters.ocd2" -o "$work/st.txt" -f ocd2 -t text
python3 "$tools/build_tables.py" --list-gbk > "$work/gbk.txt"
node "$tools/pinyin-readings.mjs" < "$work/gbk.txt" > "$work/pinyin.txt"
node "$tools/surname-readings.mjs" > "$work/surnames.txt"
python3 "$tools/build_tables.py" --unicode-dir "$unicode_dir" --opencc "$work/st.txt" \
    --pinyin "$work/pinyin.txt" \
    --dictionary "$tools/name-dictionary/name-dictionary.tsv" --surnames "$work/surnames.txt" \
    --overrides "$tools/overrides" --out "$out" > "$work/stats.txt"
[ -n "$check" ] || cat "$work/stats.txt"
if [ -n "$check" ]; then
    stale=
    for built in "$out"/*; do
        name=$(basename "$built")
        cmp -s "$built" "$data/$name" || stale="$stale $name"
    done
    [ -z "$stale" ] ||
        { echo "not what tools/build-tables.sh builds:$stale" >&2; exit 1; }
    echo "character tables up to date: $(ls "$out" | tr '\n' ' ')"
fi
python3 "$tools/check-tables.py" "$data"
