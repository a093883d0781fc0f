#!/usr/bin/env bash
# The logic must build and run without Qt: no file under src/core may include a Qt header.
set -u
hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]|Qt[A-Za-z]*/|Qsci/)' "$1")
if [ -n "$hits" ]; then
  echo "Qt headers included under $1:"
  echo "$hits"
  exit 1
fi
echo "no Qt header under $1"
