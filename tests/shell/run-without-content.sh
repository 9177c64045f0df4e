#!/bin/bash
# Runs a copy of the program in an empty folder: exit code 1, game.zxc named on standard error,
# nothing left beside the program but its log.
set -u
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$program" "$dir/gloamcrest"
HOME="$dir/home" XDG_DATA_HOME= APPDATA= "$dir/gloamcrest" 2>"$dir/stderr.txt"
code=$?
if [ "$code" -ne 1 ]; then
  echo "exit code $code, expected 1"; cat "$dir/stderr.txt"; exit 1
fi
if ! grep -q "game.zxc - file not exist" "$dir/stderr.txt"; then
  echo "standard error does not name game.zxc:"; cat "$dir/stderr.txt"; exit 1
fi
extra=$(ls -A "$dir" | grep -v -x -e gloamcrest -e stderr.txt -e home -e Log.txt)
if [ -n "$extra" ]; then
  echo "left beside the program: $extra"; exit 1
fi
echo "ok: $(cat "$dir/stderr.txt")"
