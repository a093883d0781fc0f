#!/usr/bin/env bash
# Memory running out while plimo-cli reads a sheet: the command fails with status 2 and
# a message, and a file to be formatted in place is left as it was. The shortage comes
# from a preloaded library (PLIMO_REFUSE_ALIGNED) that refuses the tree's large blocks.
set -u

for need in PLIMO_CLI PLIMO_REFUSE_ALIGNED; do
    if [[ -z "${!need:-}" || ! -e "${!need}" ]]; then
        echo "$need must name a file" >&2
        exit 1
    fi
done

WORK=$(mktemp -d) || exit 1
WORK=$(cd "$WORK" && pwd -P) || exit 1
trap 'rm -rf "$WORK"' EXIT
CLI=$(realpath "$PLIMO_CLI")
REFUSE=$(realpath "$PLIMO_REFUSE_ALIGNED")
# shellcheck source=checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# A sanitized build loads its runtime first; the refusing library goes in front of it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# Enough rules that the tree moves on to large blocks midway through the read.
for ((i = 0; i < 6000; i++)); do
    echo ".r$i { color: red }"
done >"$WORK/big.css"
cp "$WORK/big.css" "$WORK/original.css"

run_short() {
    LD_PRELOAD=$REFUSE "$CLI" "$@" >"$WORK/out" 2>"$WORK/err"
    status=$?
}

# name, then the arguments after "format"
cases=(
    "in place|--in-place big.css"
    "to a file|big.css -o out.css"
    "to standard output|big.css"
)
cd "$WORK" || exit 1
for c in "${cases[@]}"; do
    name=${c%%|*}
    read -ra args <<<"${c#*|}"
    cp original.css big.css
    rm -f out.css big.css.bak
    run_short format "${args[@]}"
    check "$name: exit status 2 (was $status)" test "$status" = 2
    check "$name: the message says memory ran short: $(cat err)" \
        grep -q '^plimo-cli: Cannot read ".*big.css": there is not enough memory' err
    check "$name: the sheet is unchanged" cmp -s big.css original.css
    check "$name: no backup, no output file" test ! -e big.css.bak -a ! -e out.css
    check "$name: nothing on standard output" test ! -s out
done

# Without the shortage the same command formats the sheet.
cp original.css big.css
run format --in-place big.css
check "with memory: exit status 0 (was $status)" test "$status" = 0
check "with memory: every rule is written" test "$(grep -c '^\.r' big.css)" = 6000

echo "$checks checks, $failures failed"
[[ $failures == 0 ]]
