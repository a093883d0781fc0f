#!/usr/bin/env bash
# plimo-cli set and unset: a property changed or removed in the rules of one selector, the
# rest of the file written as it was read. Needs PLIMO_CLI and PLIMO_FIXTURES.
set -u

if [[ -z "${PLIMO_CLI:-}" || ! -x "$PLIMO_CLI" || ! -d "${PLIMO_FIXTURES:-}" ]]; then
    echo "PLIMO_CLI must name plimo-cli and PLIMO_FIXTURES the fixtures folder" >&2
    exit 1
fi
FIX=$PLIMO_FIXTURES
WORK=$(mktemp -d) || exit 1
trap 'rm -rf "$WORK"' EXIT
CLI=$PLIMO_CLI
# shellcheck source=checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# expect NAME STATUS STDERR WANT: the last run's status, its one line on stderr, and its
# standard output against the text WANT.
expect() {
    checks=$((checks + 1))
    local got_err
    got_err=$(cat "$WORK/err")
    if [[ $status != "$2" ]]; then
        fail "$1: exit status $status, expected $2 (stderr: $got_err)"
    elif [[ $got_err != "$3" ]]; then
        fail "$1: stderr '$got_err', expected '$3'"
    elif [[ $(cat "$WORK/out"; echo .) != "$4." ]]; then
        fail "$1: output differs"
        diff <(printf '%s' "$4" | cat -A) <(cat -A "$WORK/out") | head -n 10 | sed 's/^/    /' >&2
    fi
}

SHEET=$WORK/theme.css
printf '%s\n' \
    '/* theme */' \
    'a{color:red}' \
    '.btn,  .link {' \
    '  color: blue;' \
    '  margin: 0 ;' \
    '}' \
    '@media (max-width: 600px) {' \
    '  a { color: red; }' \
    '}' \
    'a { padding: 1px 2px; }' >"$SHEET"

# --- set: each case is the arguments, the report and the text written ---------------------
run set "$SHEET" a color green
expect "set in two rules" 0 "changed 2 declarations in 2 rules" "/* theme */
a{color:green}
.btn,  .link {
  color: blue;
  margin: 0 ;
}
@media (max-width: 600px) {
  a { color: red; }
}
a { padding: 1px 2px; color: green; }
"
run set "$SHEET" ".btn, .link" margin "0 auto !important"
expect "selector compared with its blanks collapsed" 0 "changed 1 declaration in 1 rule" "/* theme */
a{color:red}
.btn,  .link {
  color: blue;
  margin: 0 auto !important ;
}
@media (max-width: 600px) {
  a { color: red; }
}
a { padding: 1px 2px; }
"
run set --media "(max-width: 600px)" "$SHEET" a color green
expect "set inside @media" 0 "changed 1 declaration in 1 rule" "/* theme */
a{color:red}
.btn,  .link {
  color: blue;
  margin: 0 ;
}
@media (max-width: 600px) {
  a { color: green; }
}
a { padding: 1px 2px; }
"
run set "$SHEET" p color red
expect "a rule added at the end" 0 "changed 1 declaration in 1 rule" "/* theme */
a{color:red}
.btn,  .link {
  color: blue;
  margin: 0 ;
}
@media (max-width: 600px) {
  a { color: red; }
}
a { padding: 1px 2px; }
p 
{
    color: red;
}
"
run set "$SHEET" ".BTN, .LINK" color green
check "the selector's case counts" grep -q "^\.BTN, \.LINK " "$WORK/out"
run set "$SHEET" a margin -- -1px
expect "a value beginning with a dash after --" 0 "changed 2 declarations in 2 rules" "/* theme */
a{color:red;margin: -1px;}
.btn,  .link {
  color: blue;
  margin: 0 ;
}
@media (max-width: 600px) {
  a { color: red; }
}
a { padding: 1px 2px; margin: -1px; }
"

# --- unset ---------------------------------------------------------------------------------
run unset "$SHEET" a color
expect "unset in one rule" 0 "removed 1 declaration from 1 rule" "/* theme */
a{}
.btn,  .link {
  color: blue;
  margin: 0 ;
}
@media (max-width: 600px) {
  a { color: red; }
}
a { padding: 1px 2px; }
"
cp "$SHEET" "$WORK/before.css"
run unset --in-place "$SHEET" a border
expect "unset finding nothing" 1 "removed 0 declarations from 0 rules" ""
check "unset finding nothing leaves the file" cmp -s "$SHEET" "$WORK/before.css"
check "unset finding nothing makes no .bak" test ! -e "$SHEET.bak"

# --- writing --------------------------------------------------------------------------------
run set --in-place "$SHEET" ".btn, .link" color navy
expect "set --in-place prints nothing" 0 "changed 1 declaration in 1 rule" ""
check "--in-place keeps the old file as .bak" cmp -s "$SHEET.bak" "$WORK/before.css"
check "--in-place changes one line" test "$(diff "$WORK/before.css" "$SHEET" | grep -c '^[<>]')" = 2
run set -o "$WORK/out.css" "$SHEET" a color red
check "-o writes OUT" grep -q "a{color:red}" "$WORK/out.css"

# --- a page's inner style ------------------------------------------------------------------
PAGE=$WORK/page.html
printf '%s\n' '<html><head><title>t</title>' '<style>' 'h1 { color: red; }' '</style>' \
    '</head><body><h1>x</h1></body></html>' >"$PAGE"
run set "$PAGE" h1 color blue
check "set in a page's style" grep -q "color: blue" "$WORK/out"
check "the page's body stays" grep -q "<body><h1>x</h1></body>" "$WORK/out"

# --- usage ---------------------------------------------------------------------------------
for args in "set $SHEET a color" "unset $SHEET a" "set $SHEET a color red extra" \
    "set --media" "set -o x --in-place $SHEET a color red" "set $SHEET a col:or red" \
    "set $SHEET a color re;d"; do
    # shellcheck disable=SC2086
    run $args
    checks=$((checks + 1))
    [[ $status == 1 && ! -s "$WORK/out" ]] || fail "usage error: $args (status $status)"
done
run set "$WORK/missing.css" a color red
checks=$((checks + 1))
[[ $status == 2 ]] || fail "a missing file: status $status"

if ((failures > 0)); then
    echo "$failures of $checks checks failed" >&2
    exit 1
fi
echo "all $checks checks passed"
