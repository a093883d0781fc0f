#!/usr/bin/env bash
# The layer check must pass on a sound tree and catch an include that points upward,
# a folder outside the table, and a file loose at the top.
set -u
check="$(dirname "$0")/check_gui_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

plant() { # folder file include...
  mkdir -p "$work/gui/$1"
  local file="$work/gui/$1/$2"
  shift 2
  : >"$file"
  for include in "$@"; do echo "#include \"$include\"" >>"$file"; done
}
expect() { # exit-code description
  bash "$check" "$work/gui" >"$work/out" 2>&1
  local got=$?
  if [ "$got" -ne "$1" ]; then
    echo "FAIL: $2 (exit $got, wanted $1)"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

plant common Codec.h "core/engine/StringUtils.h"
plant themes Model.cpp "gui/common/Codec.h" "gui/project/Tree.h"
plant project Tree.h "gui/common/Codec.h"
plant shell Window.cpp "gui/themes/Model.h" "gui/desktop/Ui.h" "gui/common/Codec.h"
expect 0 "downward and same-layer includes pass"

plant common Planted.h "gui/shell/Window.h"
expect 1 "common including the shell is caught"
grep -q "common/Planted.h:1: common includes gui/shell" "$work/out" ||
  { echo "FAIL: the report names the planted include"; failures=$((failures + 1)); }
rm "$work/gui/common/Planted.h"

plant edit Planted.cpp "gui/shell/MainWindow.h"
expect 1 "a feature including the shell is caught"
rm "$work/gui/edit/Planted.cpp"

plant stray Loose.h "gui/common/Codec.h"
expect 1 "a folder outside the table is caught"
rm -r "$work/gui/stray"

plant shell Ok.h "gui/nowhere/Thing.h"
expect 1 "an include of an unknown folder is caught"
rm "$work/gui/shell/Ok.h"

expect 0 "the tree passes again once the plants are gone"

[ "$failures" -eq 0 ] && echo "layer check: all cases behave"
exit $((failures > 0))
