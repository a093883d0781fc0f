#!/usr/bin/env bash
# plimo-cli options: printing an Options.bin and writing the default one. A file that is no
# options file is reported with status 2 and left where it is. Needs PLIMO_CLI.
set -u

if [[ -z "${PLIMO_CLI:-}" || ! -x "$PLIMO_CLI" ]]; then
    echo "PLIMO_CLI must name plimo-cli" >&2
    exit 1
fi
WORK=$(mktemp -d) || exit 1
trap 'rm -rf "$WORK"' EXIT
CLI=$PLIMO_CLI
# shellcheck source=checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

run() {
    "$CLI" "$@" >"$WORK/out" 2>"$WORK/err"
    status=$?
}

# The defaults, written and read back.
run options --defaults -o "$WORK/Options.bin"
check "--defaults exits 0" test "$status" = 0
check "--defaults writes the signature" test "$(head -c 4 "$WORK/Options.bin")" = TPF0
check "--defaults ends in two zero bytes" \
    test "$(tail -c 2 "$WORK/Options.bin" | od -An -tx1 | tr -d ' \n')" = 0000
run options "$WORK/Options.bin"
check "printing exits 0" test "$status" = 0
check "printing says nothing on stderr" test ! -s "$WORK/err"
for line in 'Colors.TextColor = clWindowText' 'Colors.PropertyColor = 12615680' \
    'Fonts.CodeFont.Name = "Courier"' 'Fonts.DefaultFont.Style = []' \
    'Fonts.DefaultFont.Charset = DEFAULT_CHARSET' 'Trees.LineShow = True' \
    'Trees.NodeHeight = 18' 'Trees.LineStyle = lsDotted'; do
    check "prints: $line" grep -qxF "$line" "$WORK/out"
done
check "the first line is the first color" test "$(head -n 1 "$WORK/out")" = 'Colors.TextColor = clWindowText'
check "one line per option" test "$(wc -l <"$WORK/out")" = 24

# A color held as a number is printed by its name; a short stream changes only its options.
printf 'TPF0\x08TOptions\x00\x10Colors.TextColor\x04\xff\x00\x00\x00\x0eTrees.LineShow\x08\x00\x00' \
    >"$WORK/partial.bin"
run options "$WORK/partial.bin"
check "partial stream exits 0" test "$status" = 0
check "a numbered color prints by name" grep -qxF 'Colors.TextColor = clRed' "$WORK/out"
check "the partial stream's Boolean" grep -qxF 'Trees.LineShow = False' "$WORK/out"
check "the rest are the defaults" grep -qxF 'Trees.NodeHeight = 18' "$WORK/out"

# Unreadable files: status 2, one line, and the file stays.
head -c 40 "$WORK/Options.bin" >"$WORK/cut.bin"
printf 'not options' >"$WORK/text.bin"
for file in "$WORK/cut.bin" "$WORK/text.bin" "$WORK/missing.bin" "$WORK"; do
    run options "$file"
    checks=$((checks + 1))
    if [[ $status != 2 || $(wc -l <"$WORK/err") != 1 || -s "$WORK/out" ]]; then
        fail "unreadable $file: status $status, stderr: $(cat "$WORK/err")"
    fi
done
check "a cut file is not deleted" test -s "$WORK/cut.bin"
check "a text file is not deleted" test -s "$WORK/text.bin"

# Usage errors.
for args in "options" "options --defaults $WORK/Options.bin" "options --defaults --in-place" \
    "options $WORK/Options.bin -o $WORK/x"; do
    # shellcheck disable=SC2086
    run $args
    checks=$((checks + 1))
    [[ $status == 1 ]] || fail "usage error: $args (status $status)"
done

if ((failures > 0)); then
    echo "$failures of $checks checks failed" >&2
    exit 1
fi
echo "all $checks checks passed"
