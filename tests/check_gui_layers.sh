#!/usr/bin/env bash
# The GUI is layered: common <- desktop and the feature folders <- shell. A file may
# include its own layer and those below it, never one above; a folder missing from the
# table below fails too, so that a new folder has to be given its place.
set -u
root=${1:?usage: check_gui_layers.sh SRC_GUI_DIR}

rank_of() {
  case "$1" in
    common) echo 0 ;;
    desktop | project | themes | code | edit | dragdrop | pickers | preview | options) echo 1 ;;
    shell) echo 2 ;;
    *) echo -1 ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  relative=${file#"$root"/}
  own=${relative%%/*}
  own_rank=$(rank_of "$own")
  if [ "$relative" = "$own" ] || [ "$own_rank" -lt 0 ]; then
    echo "$relative: not in a known GUI layer"
    status=1
    continue
  fi
  while IFS= read -r line; do
    number=${line%%:*}
    target=$(sed -E 's/^[^"]*"gui\/([^/"]+)\/.*$/\1/' <<<"${line#*:}")
    target_rank=$(rank_of "$target")
    if [ "$target_rank" -lt 0 ] || [ "$target_rank" -gt "$own_rank" ]; then
      echo "$relative:$number: $own includes gui/$target, a layer above it"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"gui/' "$file")
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

[ "$status" -eq 0 ] && echo "every include under $root points to its own layer or below"
exit "$status"
