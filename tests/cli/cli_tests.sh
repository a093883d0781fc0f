#!/usr/bin/env bash
# plimo-cli driven as a user would from a shell: usage, errors, tree listings,
# byte-exact formatting, saving with a backup copy, and malformed input.
# Needs PLIMO_CLI (the executable) and PLIMO_FIXTURES (tests/fixtures).
set -u

if [[ -z "${PLIMO_CLI:-}" || ! -x "$PLIMO_CLI" ]]; then
    echo "PLIMO_CLI must name the plimo-cli executable" >&2
    exit 1
fi
if [[ -z "${PLIMO_FIXTURES:-}" || ! -d "$PLIMO_FIXTURES" ]]; then
    echo "PLIMO_FIXTURES must name the tests/fixtures folder" >&2
    exit 1
fi

# The tool prints absolute paths as given; a physical path keeps both sides equal.
FIX=$(cd "$PLIMO_FIXTURES" && pwd -P) || exit 1
WORK=$(mktemp -d) || exit 1
WORK=$(cd "$WORK" && pwd -P) || exit 1
trap 'rm -rf "$WORK"' EXIT

CLI=$PLIMO_CLI
# shellcheck source=checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# expect_status NAME WANT: the status of the last run.
expect_status() {
    checks=$((checks + 1))
    if [[ $status != "$2" ]]; then
        fail "$1: exit status $status, expected $2"
        sed 's/^/    stderr: /' "$WORK/err" | head -n 5 >&2
    fi
}

# expect_error_line NAME TEXT: stderr of the last run is one "plimo-cli: ..."
# message holding TEXT (usage errors may add the "Try --help" hint), stdout empty.
expect_error_line() {
    local name=$1 text=$2 first lines
    checks=$((checks + 1))
    first=$(head -n 1 "$WORK/err")
    lines=$(wc -l <"$WORK/err")
    if [[ $first != "plimo-cli: "* || $first != *"$text"* ]]; then
        fail "$name: stderr should be a message holding '$text', got '$first'"
    elif ((lines > 2)) || { ((lines == 2)) && [[ $(sed -n 2p "$WORK/err") != "Try 'plimo-cli --help'." ]]; }; then
        fail "$name: stderr should be one message line"
        sed 's/^/    stderr: /' "$WORK/err" | head -n 5 >&2
    fi
    if [[ -s "$WORK/out" ]]; then
        fail "$name: nothing should reach stdout on an error"
    fi
}

# expect_bytes NAME WANT_FILE GOT_FILE: byte-exact comparison, shown on failure.
expect_bytes() {
    checks=$((checks + 1))
    if ! cmp -s "$2" "$3"; then
        fail "$1: bytes differ (^M is CR)"
        diff <(cat -A "$2") <(cat -A "$3") | head -n 20 | sed 's/^/    /' >&2
    fi
}

# expect_text NAME WANT_TEXT GOT_FILE: line-wise comparison with a diff on failure.
expect_text() {
    checks=$((checks + 1))
    local diffs
    if ! diffs=$(diff -u <(printf '%s\n' "$2") "$3"); then
        fail "$1: text differs"
        printf '%s\n' "$diffs" | head -n 30 | sed 's/^/    /' >&2
    fi
}

# saved LINE...: the lines as a saved LF file that ended with a line break: LF between them
# and after the last.
saved() {
    printf '%s\n' "$@"
}

not_signal() { ((status < 128)); }
absent() { [[ ! -e $1 && ! -L $1 ]]; }

# --- help and version ----------------------------------------------------------

for option in --help -h; do
    run "$option"
    expect_status "$option" 0
    check "$option prints the usage" grep -q '^Usage: plimo-cli COMMAND' "$WORK/out"
    check "$option names tree" grep -q '^  tree FILE' "$WORK/out"
    check "$option names format" grep -q '^  format FILE' "$WORK/out"
    check "$option names the shorthand modes" grep -q '^  --shorthands MODE' "$WORK/out"
    check "$option is quiet on stderr" test ! -s "$WORK/err"
done

run --version
expect_status "--version" 0
check "--version prints one version line" \
    test "$(wc -l <"$WORK/out")" = 1 -a -n "$(grep -E '^plimo-cli [0-9]+\.[0-9]+' "$WORK/out")"

# The version is the build's: the one the project is configured with.
project_version=$(sed -n 's/^project(PlimoCssEditor VERSION \([0-9.]*\).*/\1/p' "$FIX/../../CMakeLists.txt")
if [[ -n $project_version ]]; then
    check "--version is the build's version" test "$(cat "$WORK/out")" = "plimo-cli $project_version"
fi

# COMMAND --help prints that command's usage and nothing else, wherever among its options.
# command | arguments before --help | a line its usage holds
command_help_cases=(
    "tree||^Usage: plimo-cli tree "
    "format|--compact|^  --indent N "
    "color||^  --to FORM "
    "tidy|--xhtml|^  --doctype TYPE "
    "strip|images|^Usage: plimo-cli strip KIND "
    "extract||^Usage: plimo-cli extract FILE"
    "set|--media print|^  --media QUERY "
    "unset||^Usage: plimo-cli unset "
)
for row in "${command_help_cases[@]}"; do
    IFS='|' read -r command before line <<<"$row"
    read -r -a args <<<"$before"
    for option in --help -h; do
        run "$command" "${args[@]}" "$option"
        expect_status "$command $option" 0
        check "$command $option prints its usage" grep -q "$line" "$WORK/out"
        check "$command $option prints only its own usage" \
            test -z "$(grep -E '^(Commands|Usage: plimo-cli COMMAND)' "$WORK/out")"
        check "$command $option is quiet on stderr" test ! -s "$WORK/err"
    done
done
# After "--" a "--help" is a VALUE, not a question.
printf 'p { color: red }\n' >"$WORK/help.css"
run set "$WORK/help.css" p content -- --help
expect_status "set ... -- --help sets the value" 0
check "set ... -- --help sets the value" grep -q 'content: --help' "$WORK/out"
# A TEXT of color is no option: "color --help" asks for the usage, not a color.
run color --help
check "color --help is not read as a color" test -z "$(grep -i 'not a color' "$WORK/err")"

# --- usage errors: exit 1 -------------------------------------------------------

SHEET=$WORK/sheet.css
printf 'p { color: red }\n' >"$SHEET"
cp "$SHEET" "$WORK/sheet.orig"

# label | text the message must hold | arguments (no blanks inside one argument)
usage_cases=(
    "no command|no command|"
    "unknown command|unknown command 'frobnicate'|frobnicate $SHEET"
    "unknown option|unknown option --bogus|format --bogus $SHEET"
    "unknown option after the file|unknown option --wide|format $SHEET --wide"
    "--indent without a value|--indent|format $SHEET --indent"
    "--indent x|--indent|format --indent x $SHEET"
    "--indent with trailing text|--indent|format --indent 2x $SHEET"
    "--indent negative|--indent|format --indent -1 $SHEET"
    "-o without a value|-o|format $SHEET -o"
    "-o with --in-place|--in-place|format -o $WORK/never.css --in-place $SHEET"
    "format of two files|one FILE|format $SHEET $SHEET"
    "format without a file|FILE|format --compact"
    "tree without a file|FILE|tree"
    "tree of two files|one FILE|tree $SHEET $SHEET"
    "--shorthands without a value|--shorthands|tree $SHEET --shorthands"
    "--shorthands of an unknown mode|--shorthands takes lossless, always or keep|format --shorthands sometimes $SHEET"
    "--shorthands in capitals|--shorthands|tree --shorthands KEEP $SHEET"
)
for row in "${usage_cases[@]}"; do
    IFS='|' read -r label text argline <<<"$row"
    read -r -a args <<<"$argline"
    run "${args[@]}"
    expect_status "usage: $label" 1
    expect_error_line "usage: $label" "$text"
done
# A refused command line must not touch any file.
check "usage errors leave the sheet alone" cmp -s "$SHEET" "$WORK/sheet.orig"
check "usage errors make no backup" absent "$SHEET.bak"
check "usage errors write no -o file" absent "$WORK/never.css"

# --- files that cannot be read or written: exit 2 --------------------------------

MISSING=$WORK/missing.css
# label | text the message must hold | arguments
file_cases=(
    "tree of a missing file|$MISSING|tree $MISSING"
    "format of a missing file|$MISSING|format $MISSING"
    "tree of a folder|$FIX/site|tree $FIX/site"
    "format of a folder|$FIX/site|format $FIX/site"
    "format -o of a missing file|$MISSING|format -o $WORK/from-missing.css $MISSING"
    "format -o onto a folder|$WORK|format -o $WORK $SHEET"
)
for row in "${file_cases[@]}"; do
    IFS='|' read -r label text argline <<<"$row"
    read -r -a args <<<"$argline"
    run "${args[@]}"
    expect_status "file: $label" 2
    expect_error_line "file: $label" "$text"
    check "file: $label: exactly one line on stderr" test "$(wc -l <"$WORK/err")" = 1
done
check "a missing input writes no -o file" absent "$WORK/from-missing.css"
check "a failed -o leaves no temporary file" absent "$WORK.temp"

# Output that cannot be written is an error, not a silent loss.
if [[ -w /dev/full ]]; then
    for command in format tree; do
        "$PLIMO_CLI" "$command" "$SHEET" >/dev/full 2>"$WORK/err"
        status=$?
        : >"$WORK/out"
        expect_status "$command to a full stdout" 2
        expect_error_line "$command to a full stdout" "standard output"
    done
fi

# --- tree ---------------------------------------------------------------------------

run tree "$FIX/site/css/main.css"
expect_status "tree main.css" 0
expect_text "tree main.css" "$(
    cat <<EOF
directory $FIX/site/css/
  stylesheet main.css [Loaded]
    stylesheet @import "parts/base.css" [Added]
    selector body
      property margin-top: 0
      property margin-right: auto
      property margin-bottom: 0
      property margin-left: auto
      property max-width: 40em
      property font-family: Georgia, serif
    selector .intro
      property color: #555
    media @media print
      selector body
        property max-width: none
      selector iframe
        property display: none
EOF
)" "$WORK/out"

# The same with shorthands kept as written.
run tree --keep-shorthands "$FIX/site/css/main.css"
expect_status "tree --keep-shorthands main.css" 0
check "tree --keep-shorthands keeps margin whole" grep -qx '      property margin: 0 auto' "$WORK/out"

# Linked sheet, @import and rules of the style block, the framed page; the icon
# link (no type) and the image are not project items.
run tree "$FIX/site/index.html"
expect_status "tree index.html" 0
expect_text "tree index.html" "$(
    cat <<EOF
directory $FIX/site/
  html index.html [Loaded]
    stylesheet css/main.css [Added]
    stylesheet @import "css/extra.css" [Added]
    selector h1
      property color: navy
    selector .intro
      property font-style: italic
    html frame.html [Added]
EOF
)" "$WORK/out"

# An HTML5 page: its links without a type show as its sheets, the one to a font service
# named as the browser reads it (entities decoded); the icon and preconnect links are no sheets.
run tree "$FIX/html5/index.html"
expect_status "tree html5 page" 0
expect_text "tree html5 page" "$(
    cat <<EOF
directory $FIX/html5/
  html index.html [Loaded]
    stylesheet https://fonts.example.com/css2?family=Roboto:wght@400;700&display=swap [Added]
    stylesheet css/site.css [Added]
    stylesheet css/contrast.css [Added]
    stylesheet css/print.css [Added]
    selector h1
      property color: navy
    selector .lead
      property font-size: 1.25rem
EOF
)" "$WORK/out"

# Written back, the page differs only in its style block: the links stay as written and
# nothing goes before the doctype.
run format "$FIX/html5/index.html"
expect_status "format html5 page" 0
sed '/<style/,$d' "$FIX/html5/index.html" >"$WORK/want"
sed '/<style/,$d' "$WORK/out" >"$WORK/got"
expect_bytes "format html5 page keeps its head" "$WORK/want" "$WORK/got"
sed -n '/<body>/,$p' "$FIX/html5/index.html" >"$WORK/want"
sed -n '/<body>/,$p' "$WORK/out" >"$WORK/got"
expect_bytes "format html5 page keeps its body" "$WORK/want" "$WORK/got"
check "format html5 page writes one style block" test "$(grep -c '<style' "$WORK/out")" = 1

printf 'a { color: red !important; --Gap: 1px }\n' >"$WORK/important.css"
run tree "$WORK/important.css"
expect_status "tree important.css" 0
expect_text "tree important.css" "$(
    cat <<EOF
directory $WORK/
  stylesheet important.css [Loaded]
    selector a
      property color: red !important
      property --Gap: 1px
EOF
)" "$WORK/out"

# --- format to stdout, byte for byte ------------------------------------------------

SMALL=$WORK/small.css
cat >"$SMALL" <<'EOF'
@import "parts/Base.css";
DIV#Main .Note > P[Data-X="Val"]:Hover { Color: Red; --Main-Color: Blue; Text-Align: left !important }
@media Screen { A:hover { TEXT-DECORATION: none } }
/* Note */
EOF
cp "$SMALL" "$WORK/small.orig"

NORMAL=$(saved \
    '@import "parts/Base.css";' \
    'div#Main .Note > p[data-x="Val"]:Hover ' \
    '{' \
    '    color: Red;' \
    '    --Main-Color: Blue;' \
    '    text-align: left ! important;' \
    '}' \
    '' \
    '@media Screen ' \
    '{' \
    'a:hover ' \
    '{' \
    '    text-decoration: none;' \
    '}' \
    '}' \
    '' \
    '/* Note */')

COMPACT=$(saved \
    '@import "parts/Base.css";' \
    'div#Main .Note > p[data-x="Val"]:Hover{color:Red;--Main-Color:Blue;text-align:left ! important;}' \
    '@media Screen' \
    '{' \
    'a:hover{text-decoration:none;}' \
    '}' \
    '/* Note */')

INDENT2=$(saved \
    '@import "parts/Base.css";' \
    'div#Main .Note > p[data-x="Val"]:Hover ' \
    '{' \
    '  color: Red;' \
    '  --Main-Color: Blue;' \
    '  text-align: left ! important;' \
    '}' \
    '' \
    '@media Screen ' \
    '{' \
    'a:hover ' \
    '{' \
    '  text-decoration: none;' \
    '}' \
    '}' \
    '' \
    '/* Note */')

# Element and attribute names change; the id, class, attribute value,
# pseudo-class and the @media prelude keep their case.
UPPER_SELECTORS=$(saved \
    '@import "parts/Base.css";' \
    'DIV#Main .Note > P[DATA-X="Val"]:Hover ' \
    '{' \
    '    color: Red;' \
    '    --Main-Color: Blue;' \
    '    text-align: left ! important;' \
    '}' \
    '' \
    '@media Screen ' \
    '{' \
    'A:hover ' \
    '{' \
    '    text-decoration: none;' \
    '}' \
    '}' \
    '' \
    '/* Note */')

# Property names change; the custom property and the values keep their case.
UPPER_PROPERTIES=$(saved \
    '@import "parts/Base.css";' \
    'div#Main .Note > p[data-x="Val"]:Hover ' \
    '{' \
    '    COLOR: Red;' \
    '    --Main-Color: Blue;' \
    '    TEXT-ALIGN: left ! important;' \
    '}' \
    '' \
    '@media Screen ' \
    '{' \
    'a:hover ' \
    '{' \
    '    TEXT-DECORATION: none;' \
    '}' \
    '}' \
    '' \
    '/* Note */')

UPPER_COMPACT=$(saved \
    '@import "parts/Base.css";' \
    'DIV#Main .Note > P[DATA-X="Val"]:Hover{COLOR:Red;--Main-Color:Blue;TEXT-ALIGN:left ! important;}' \
    '@media Screen' \
    '{' \
    'A:hover{TEXT-DECORATION:none;}' \
    '}' \
    '/* Note */')

format_options=(
    ""
    "--compact"
    "--indent 2"
    "--upper-selectors"
    "--upper-properties"
    "--compact --upper-selectors --upper-properties"
)
format_wants=("$NORMAL" "$COMPACT" "$INDENT2" "$UPPER_SELECTORS" "$UPPER_PROPERTIES" "$UPPER_COMPACT")
for i in "${!format_options[@]}"; do
    read -r -a options <<<"${format_options[i]}"
    label="format ${format_options[i]:-(normal)}"
    printf '%s\n' "${format_wants[i]}" >"$WORK/want"
    run format "${options[@]}" "$SMALL"
    expect_status "$label" 0
    expect_bytes "$label" "$WORK/want" "$WORK/out"
    check "$label: stderr is empty" test ! -s "$WORK/err"
done
check "format to stdout leaves the input alone" cmp -s "$SMALL" "$WORK/small.orig"
check "format to stdout makes no backup" absent "$SMALL.bak"

# --- the scripts' own skip ----------------------------------------------------------

# A script that skips the rest after a failed check fails; with nothing failed it skips.
CHECKS_SH=$(dirname "${BASH_SOURCE[0]}")/checks.sh
bash -c '. "$1"; skip "no mount"' _ "$CHECKS_SH" 2>/dev/null
check "skip with nothing failed exits 77" test $? = 77
bash -c '. "$1"; fail "a check"; skip "no mount"' _ "$CHECKS_SH" 2>/dev/null
check "skip after a failure exits 1" test $? = 1

# --- -o OUT and --in-place -----------------------------------------------------------

OUT=$WORK/out.css
printf '%s\n' "$NORMAL" >"$WORK/want"
run format -o "$OUT" "$SMALL"
expect_status "format -o" 0
check "format -o prints nothing" test ! -s "$WORK/out"
expect_bytes "format -o writes the file" "$WORK/want" "$OUT"
check "format -o of a new file makes no backup" absent "$OUT.bak"
check "format -o leaves no temporary file" absent "$OUT.temp"

# Writing over an existing OUT keeps its previous content as OUT.bak.
printf '%s\n' "$COMPACT" >"$WORK/want"
run format --compact -o "$OUT" "$SMALL"
expect_status "format -o over a file" 0
expect_bytes "format -o over a file writes the new text" "$WORK/want" "$OUT"
printf '%s\n' "$NORMAL" >"$WORK/want"
expect_bytes "format -o over a file keeps the old one as .bak" "$WORK/want" "$OUT.bak"

INPLACE=$WORK/inplace.css
cp "$SMALL" "$INPLACE"
chmod 640 "$INPLACE"
printf '%s\n' "$NORMAL" >"$WORK/want"
run format --in-place "$INPLACE"
expect_status "format --in-place" 0
check "format --in-place prints nothing" test ! -s "$WORK/out"
expect_bytes "format --in-place writes the file" "$WORK/want" "$INPLACE"
expect_bytes "format --in-place keeps the old text as .bak" "$SMALL" "$INPLACE.bak"
check "format --in-place leaves no temporary file" absent "$INPLACE.temp"
check "format --in-place keeps the permission bits" test "$(stat -c %a "$INPLACE")" = 640

# A second save keeps only the last two versions: the file and its .bak copy.
printf '%s\n' "$INDENT2" >"$WORK/want"
run format --in-place --indent 2 "$INPLACE"
expect_status "format --in-place twice" 0
expect_bytes "format --in-place twice writes the new text" "$WORK/want" "$INPLACE"
printf '%s\n' "$NORMAL" >"$WORK/want"
expect_bytes "format --in-place twice: .bak is the first save" "$WORK/want" "$INPLACE.bak"

# Saving through a symbolic link writes the file it points to; the link stays a link.
mkdir "$WORK/linked"
cp "$SMALL" "$WORK/linked/target.css"
ln -s target.css "$WORK/linked/link.css"
printf '%s\n' "$NORMAL" >"$WORK/want"
run format --in-place "$WORK/linked/link.css"
expect_status "format --in-place through a link" 0
check "the link is still a link" test -L "$WORK/linked/link.css"
expect_bytes "the link's target is written" "$WORK/want" "$WORK/linked/target.css"
expect_bytes "the target's old text is its .bak" "$SMALL" "$WORK/linked/target.css.bak"

# A link planted at the name of an earlier save's temporary file is never followed nor put
# in the file's place: not to another file, not to the file itself.
for planted in victim.txt a.css; do
    dir=$WORK/planted-${planted%.*}
    mkdir "$dir"
    cp "$SMALL" "$dir/a.css"
    printf 'the victim\n' >"$dir/victim.txt"
    ln -s "$planted" "$dir/a.css.temp"
    printf '%s\n' "$NORMAL" >"$WORK/want"
    run format --in-place "$dir/a.css"
    expect_status "format --in-place beside a.css.temp -> $planted" 0
    check "a.css.temp -> $planted: a.css is a file, not a link" test -f "$dir/a.css" -a ! -L "$dir/a.css"
    expect_bytes "a.css.temp -> $planted: a.css holds the new text" "$WORK/want" "$dir/a.css"
    expect_bytes "a.css.temp -> $planted: the old text is its .bak" "$SMALL" "$dir/a.css.bak"
    check "a.css.temp -> $planted: the victim is untouched" test "$(cat "$dir/victim.txt")" = "the victim"
    check "a.css.temp -> $planted: the link stays as it was" test "$(readlink "$dir/a.css.temp")" = "$planted"
    check "a.css.temp -> $planted: nothing else is left" \
        test "$(cd "$dir" && echo *)" = "a.css a.css.bak a.css.temp victim.txt"
done

# A file no one may write is refused, not replaced (permission bits do not stop root, so the
# refusal reads them itself); the same for the clean-up commands.
READONLY=$WORK/readonly
mkdir "$READONLY"
cp "$SMALL" "$READONLY/a.css"
chmod 444 "$READONLY/a.css"
run format --in-place "$READONLY/a.css"
expect_status "format --in-place of a read-only file" 2
expect_error_line "format --in-place of a read-only file" "\"$READONLY/a.css\" is read-only"
expect_bytes "the read-only sheet is unchanged" "$SMALL" "$READONLY/a.css"
check "the read-only sheet keeps its mode" test "$(stat -c %a "$READONLY/a.css")" = 444
check "nothing is added beside the read-only sheet" test "$(cd "$READONLY" && echo *)" = "a.css"

# --- idempotence on real style sheets ---------------------------------------------------

for sheet in "$FIX"/realworld/*.css; do
    name=$(basename "$sheet")
    for mode in normal compact; do
        options=()
        [[ $mode == compact ]] && options=(--compact)
        first=$WORK/first-$mode-$name
        second=$WORK/second-$mode-$name
        "$PLIMO_CLI" format "${options[@]}" -o "$first" "$sheet" 2>"$WORK/err"
        status=$?
        expect_status "format $mode $name" 0
        # An empty or truncated result would be idempotent too; it must keep the content.
        check "format $mode $name keeps the content" \
            test "$(wc -c <"$first")" -ge $(($(wc -c <"$sheet") / 2))
        "$PLIMO_CLI" format "${options[@]}" -o "$second" "$first" 2>"$WORK/err"
        status=$?
        expect_status "format $mode of formatted $name" 0
        expect_bytes "format $mode $name twice gives the same bytes" "$first" "$second"
    done
done

# --- text is bytes -------------------------------------------------------------------------

run format "$FIX/bad/nul-byte.css"
expect_status "format nul-byte.css" 0
check "NUL bytes survive formatting" test "$(tr -cd '\000' <"$WORK/out" | wc -c)" = 2
check "the value around a NUL byte survives" env LC_ALL=C grep -qaP 'font-family: Fo\x00o, serif;' "$WORK/out"
check "the rule after the NUL bytes survives" grep -qa '^\.c ' "$WORK/out"

run format "$FIX/latin1.css"
expect_status "format latin1.css" 0
check "Latin-1 bytes survive formatting" env LC_ALL=C grep -q $'font-family: Caf\xe9 Sans, Georgia, serif;' "$WORK/out"

# --- malformed input never crashes ---------------------------------------------------------

for input in "$FIX"/bad/*; do
    name=$(basename "$input")
    for command in "tree" "format" "format --compact"; do
        read -r -a args <<<"$command"
        run "${args[@]}" "$input"
        check "$command $name ends without a signal (status $status)" not_signal
        check "$command $name exits 0 or 2 (status $status)" test "$status" = 0 -o "$status" = 2
    done
done

# The tool has no writer for a file that is neither a style sheet nor a document;
# saving it in place must not replace its content with nothing.
cp "$FIX/bad/binary.bin" "$WORK/blob.bin"
run format --in-place "$WORK/blob.bin"
check "format --in-place blob.bin ends without a signal (status $status)" not_signal
check "format --in-place keeps a file it cannot write" cmp -s "$FIX/bad/binary.bin" "$WORK/blob.bin"

# A file that is plainly not text, named as a style sheet or page, is refused by name
# and kept byte for byte.
cp "$FIX/bad/binary.bin" "$WORK/blob.css"
for name in image.css archive.html document.css blob.css; do
    [[ -e $WORK/$name ]] || cp "$FIX/bad/$name" "$WORK/$name"
    cp "$WORK/$name" "$WORK/$name.orig"
    run format --in-place "$WORK/$name"
    expect_status "format --in-place $name" 2
    check "$name is named as not a text file" grep -q "\"$WORK/$name\": it is not a text file" "$WORK/err"
    check "format --in-place keeps $name" cmp -s "$WORK/$name.orig" "$WORK/$name"
    check "no $name.bak" test ! -e "$WORK/$name.bak"
done

# --- color ---------------------------------------------------------------------------------

# label | TEXT (blanks kept) | --to form (none: the default) | the line printed
color_cases=(
    "keyword|red||keyword red"
    "blanks and capitals| Red ||keyword red"
    "short hexadecimal|#f00||hexadecimal red"
    "long hexadecimal|#FF0000||hexadecimal red"
    "decimal with blanks|rgb( 255 , 0 , 0 )||decimal red"
    "percentage|rgb(50%,0,0)||percentage maroon"
    "channels out of range|rgb(300,-5,0)||decimal red"
    "inherit in capitals|INHERIT||keyword inherit"
    "transparent|transparent||keyword transparent"
    "system color|window||keyword Window"
    "system colors sharing a value|threedface||keyword ButtonFace"
    "a color without a name|rgb(255,3,3)||decimal #FF0303"
    "--to keyword|rgb(255,3,3)|keyword|decimal #FF0303"
    "--to keyword of a named color|rgb(255,165,0)|keyword|decimal orange"
    "--to hex, short form|red|hex|keyword #F00"
    "--to hex, long form|rgb(255,3,3)|hex|decimal #FF0303"
    "--to decimal|#FFA500|decimal|hexadecimal rgb(255,165,0)"
    "--to decimal of a keyword|red|decimal|keyword rgb(255,0,0)"
    "--to percentage|#808080|percentage|hexadecimal rgb(50%,50%,50%)"
    "--to percentage of a keyword|red|percentage|keyword rgb(100%,0%,0%)"
    # Today's colors: every form, with and without alpha, in each of the four forms.
    "an extended name|darkred||keyword #8B0000"
    "an extended name as decimal|Crimson|decimal|keyword rgb(220,20,60)"
    "rebeccapurple|rebeccapurple|hex|keyword #639"
    "a grey spelling|grey||keyword gray"
    "currentcolor|currentColor||keyword currentcolor"
    "currentcolor stays itself|currentcolor|keyword|keyword currentcolor"
    "#rgba|#f008||hexadecimal #F008"
    "#rgba as decimal|#f008|decimal|hexadecimal rgba(255,0,0,0.533)"
    "#rrggbbaa|#ff000080||hexadecimal #FF000080"
    "#rrggbbaa as percentage|#ff000080|percentage|hexadecimal rgba(100%,0%,0%,0.5)"
    "rgba with commas|rgba(0,0,0,.5)||decimal #00000080"
    "rgba with commas as decimal|rgba(0,0,0,.5)|decimal|decimal rgba(0,0,0,0.5)"
    "rgb with spaces and alpha|rgb(255 0 0 / 50%)|percentage|decimal rgba(100%,0%,0%,0.5)"
    "rgb with spaces|rgb(0 128 0)||decimal green"
    "opaque alpha|rgba(255,0,0,1)|hex|decimal #F00"
    "hsl with spaces|hsl(0 100% 50%)||function red"
    "hsl with commas|hsl(120, 100%, 25%)|decimal|function rgb(0,128,0)"
    "hsla|hsla(240,100%,50%,.5)|hex|function #0000FF80"
    "hsl with an angle and alpha|hsl(0.5turn 100% 50% / 25%)|decimal|function rgba(0,255,255,0.25)"
    "hwb|hwb(0 60% 60%)||function gray"
    "lab|lab(100 0 0)|hex|function #FFF"
    "lch|lch(0 0 0)||function black"
    "oklab|oklab(100% 0 0)|keyword|function white"
    "oklch|oklch(0 0 0 / 0.5)|decimal|function rgba(0,0,0,0.5)"
    "color() in sRGB|color(srgb 1 0 0)||function red"
    "color() in display-p3 with alpha|color(display-p3 0 0 0 / .25)|hex|function #00000040"
)
for row in "${color_cases[@]}"; do
    IFS='|' read -r label text to want <<<"$row"
    if [[ -n $to ]]; then
        run color --to "$to" "$text"
    else
        run color "$text"
    fi
    expect_status "color: $label" 0
    expect_text "color: $label" "$want" "$WORK/out"
    check "color: $label: stderr is empty" test ! -s "$WORK/err"
done

# --to may also follow the TEXT.
run color red --to hex
expect_status "color: --to after the TEXT" 0
expect_text "color: --to after the TEXT" "keyword #F00" "$WORK/out"

# Unknown names and spaces, five or eight digits, too few channels, nested functions, nothing.
for text in aliceblu 'color(cmyk 0 0 0)' '#F0000' '#FF000000F' 'rgb(0,0)' 'rgb(var(--c))' ''; do
    run color "$text"
    expect_status "color: \"$text\" is no color" 1
    expect_error_line "color: \"$text\" is no color" "\"$text\" is not a color"
    check "color: \"$text\" is no color: exactly one line on stderr" \
        test "$(wc -l <"$WORK/err")" = 1
done

# label | text the message must hold | arguments (no blanks inside one argument)
color_usage_cases=(
    "--to with an unknown form|--to|color red --to rgb"
    "--to without a form|--to|color red --to"
    "no TEXT|TEXT|color"
    "--to but no TEXT|TEXT|color --to hex"
    "two TEXTs|one TEXT|color red blue"
)
for row in "${color_usage_cases[@]}"; do
    IFS='|' read -r label text argline <<<"$row"
    read -r -a args <<<"$argline"
    run "${args[@]}"
    expect_status "color usage: $label" 1
    expect_error_line "color usage: $label" "$text"
done

# --- shorthands: lossless (the default), always or keep -----------------------------------

SHORT=$WORK/shorthands.css
printf 'a { margin: 1px 2px !important; font: bold 12px/1.5 Arial; background: linear-gradient(red, blue) }\n' >"$SHORT"
cp "$SHORT" "$WORK/shorthands.orig"

# The default splits only where the longhands set all that the shorthand sets: the font's
# style and variant would no longer be reset.
for mode in "" "--shorthands lossless"; do
    # shellcheck disable=SC2086
    run tree $mode "$SHORT"
    expect_status "tree ${mode:-(default)}" 0
    expect_text "tree ${mode:-(default)}" "$(
        cat <<EOF
directory $WORK/
  stylesheet shorthands.css [Loaded]
    selector a
      property margin-top: 1px !important
      property margin-right: 2px !important
      property margin-bottom: 1px !important
      property margin-left: 2px !important
      property font: bold 12px/1.5 Arial
      property background: linear-gradient(red, blue)
EOF
    )" "$WORK/out"
done

run tree --shorthands always "$SHORT"
expect_status "tree --shorthands always" 0
expect_text "tree --shorthands always" "$(
    cat <<EOF
directory $WORK/
  stylesheet shorthands.css [Loaded]
    selector a
      property margin-top: 1px !important
      property margin-right: 2px !important
      property margin-bottom: 1px !important
      property margin-left: 2px !important
      property font-size: 12px
      property line-height: 1.5
      property font-weight: bold
      property font-family: Arial
      property background: linear-gradient(red, blue)
EOF
)" "$WORK/out"

for mode in --keep-shorthands "--shorthands keep"; do
    # shellcheck disable=SC2086
    run tree $mode "$SHORT"
    expect_status "tree $mode" 0
    expect_text "tree $mode" "$(
        cat <<EOF
directory $WORK/
  stylesheet shorthands.css [Loaded]
    selector a
      property margin: 1px 2px !important
      property font: bold 12px/1.5 Arial
      property background: linear-gradient(red, blue)
EOF
    )" "$WORK/out"
done

saved 'a ' '{' \
    '    margin-top: 1px ! important;' \
    '    margin-right: 2px ! important;' \
    '    margin-bottom: 1px ! important;' \
    '    margin-left: 2px ! important;' \
    '    font-size: 12px;' \
    '    line-height: 1.5;' \
    '    font-weight: bold;' \
    '    font-family: Arial;' \
    '    background: linear-gradient(red, blue);' \
    '}' >"$WORK/want"
run format --shorthands always "$SHORT"
expect_status "format --shorthands always" 0
expect_bytes "format --shorthands always" "$WORK/want" "$WORK/out"

# A navigation link's button keeps no background or border of its own only while the
# shorthands stay whole (the layout of the lines is not what is looked at here).
NAV=$WORK/nav.css
printf '.nav-link { background: none; border: 0; margin: 0 auto }\n' >"$NAV"
nav_cases=(
    "(default)||.nav-link { background: none; border: 0; margin-top: 0; margin-right: auto; margin-bottom: 0; margin-left: auto; }"
    "lossless|--shorthands lossless|.nav-link { background: none; border: 0; margin-top: 0; margin-right: auto; margin-bottom: 0; margin-left: auto; }"
    "always|--shorthands always|.nav-link { background-image: none; border-width: 0; margin-top: 0; margin-right: auto; margin-bottom: 0; margin-left: auto; }"
    "keep|--shorthands keep|.nav-link { background: none; border: 0; margin: 0 auto; }"
)
for row in "${nav_cases[@]}"; do
    IFS='|' read -r label argline want <<<"$row"
    read -r -a args <<<"$argline"
    run format "${args[@]}" "$NAV"
    expect_status "format nav.css $label" 0
    flat=$(tr -s ' \r\n' ' ' <"$WORK/out")
    expect_text "format nav.css $label" "$want" <(printf '%s\n' "${flat% }")
done

saved 'a ' '{' \
    '    margin: 1px 2px ! important;' \
    '    font: bold 12px/1.5 Arial;' \
    '    background: linear-gradient(red, blue);' \
    '}' >"$WORK/want"
run format --keep-shorthands "$SHORT"
expect_status "format --keep-shorthands" 0
expect_bytes "format --keep-shorthands" "$WORK/want" "$WORK/out"

printf 'a{margin:1px 2px ! important;font:bold 12px/1.5 Arial;background:linear-gradient(red, blue);}\n' >"$WORK/want"
run format --compact --keep-shorthands "$SHORT"
expect_status "format --compact --keep-shorthands" 0
expect_bytes "format --compact --keep-shorthands" "$WORK/want" "$WORK/out"

# Saving in place keeps the shorthands only when asked to; the margin's two words set all
# four sides, so the default splits it.
cp "$SHORT" "$WORK/kept.css"
run format --in-place --keep-shorthands "$WORK/kept.css"
expect_status "format --in-place --keep-shorthands" 0
check "format --in-place --keep-shorthands keeps margin whole" \
    grep -q '^    margin: 1px 2px ! important;' "$WORK/kept.css"
cp "$SHORT" "$WORK/split.css"
run format --in-place "$WORK/split.css"
expect_status "format --in-place splits shorthands" 0
check "format --in-place writes the longhands" \
    grep -q '^    margin-left: 2px ! important;' "$WORK/split.css"
check "format --in-place no longer holds the margin shorthand" \
    test -z "$(grep '^    margin:' "$WORK/split.css")"
check "reading shorthands leaves the input alone" cmp -s "$SHORT" "$WORK/shorthands.orig"

# --- code tools: tidy, strip, extract ---------------------------------------------------

PAGE=$WORK/page.html
printf '%s\n' '<html><head><title>t</title>' '<style>' 'h1 { color: red }' '</style>' \
    '</head><body><!-- c --><p onclick="f()">caf'$'\xc3\xa9''<p>x' \
    '<script>if (a < b) go();</script>' '<img src="a.gif"></body></html>' >"$PAGE"
cp "$PAGE" "$WORK/page.orig"

run tidy "$PAGE"
expect_status "tidy" 0
check "tidy closes the paragraphs" grep -q "caf"$'\xc3\xa9'"</p>" "$WORK/out"
check "tidy adds what is missing" grep -q '<img src="a.gif" alt="info">' "$WORK/out"
check "tidy reports what it repaired on stderr" grep -q 'Warning' "$WORK/err"
check "tidy to stdout leaves the file alone" cmp -s "$PAGE" "$WORK/page.orig"

run tidy --xhtml --indent 3 --doctype strict -o "$WORK/tidy.html" "$PAGE"
expect_status "tidy -o" 0
check "tidy -o writes nothing on stdout" test ! -s "$WORK/out"
check "tidy --xhtml closes empty elements" grep -q '<img src="a.gif" alt="info" />' "$WORK/tidy.html"
check "tidy --indent 3 indents by three" grep -q '^   <head>' "$WORK/tidy.html"
check "tidy --doctype strict writes a strict doctype" grep -q 'Strict' "$WORK/tidy.html"

# A page keeps its doctype and its CR LF line ends through the clean-up.
printf '<!DOCTYPE html>\r\n<html><head><title>t</title></head>\r\n<body><p>a<p>b</body></html>\r\n' \
    >"$WORK/crlf.html"
run tidy "$WORK/crlf.html"
expect_status "tidy of a CR LF page" 0
check "tidy keeps an HTML5 doctype" test "$(head -n 1 "$WORK/out")" = $'<!DOCTYPE html>\r'
check "tidy keeps CR LF line ends" test -z "$(grep -v $'\r$' "$WORK/out")"
run tidy --doctype omit "$WORK/crlf.html"
check "tidy --doctype omit drops the doctype" test -z "$(grep -i '<!doctype' "$WORK/out")"

# Documents on which HTML Tidy ended its own process: the clean-up fails with a message.
for text in x '' '&amp;' '</a>'; do
    printf '%s' "$text" >"$WORK/broken.svg"
    run tidy "$WORK/broken.svg"
    expect_status "tidy of the SVG text '$text'" 2
    check "tidy of the SVG text '$text' says the clean-up failed" grep -q 'The clean-up failed' "$WORK/err"
    check "tidy of the SVG text '$text' writes nothing" test ! -s "$WORK/out"
done

run strip scripts "$PAGE"
expect_status "strip scripts" 0
check "strip scripts reports the script and the handler" test "$(cat "$WORK/err")" = "Deleted 2 script(s)"
check "strip scripts takes the script" test -z "$(grep -e '<script' -e 'go()' "$WORK/out")"
check "strip scripts takes the event handler" test -z "$(grep 'onclick' "$WORK/out")"

run strip objects "$PAGE"
expect_status "strip with nothing found" 0
check "strip with nothing found reports 0" test "$(cat "$WORK/err")" = "Deleted 0 object(s)"
# The text is the one the code view shows: the document as the editor saves it, which for
# a page with nothing changed is the page as it was read.
run strip objects -o "$WORK/same.html" "$PAGE"
expect_bytes "strip with nothing found prints the text unchanged" "$PAGE" "$WORK/same.html"

cp "$PAGE" "$WORK/inplace.html"
run strip comments --in-place "$WORK/inplace.html"
expect_status "strip comments --in-place" 0
check "strip comments --in-place reports" test "$(cat "$WORK/err")" = "Deleted 1 comment(s)"
check "strip comments --in-place rewrites the file" test -z "$(grep '<!--' "$WORK/inplace.html")"
expect_bytes "strip --in-place keeps the old file as .bak" "$WORK/page.orig" "$WORK/inplace.html.bak"

cp "$PAGE" "$READONLY/page.html"
chmod 444 "$READONLY/page.html"
run strip comments --in-place "$READONLY/page.html"
expect_status "strip --in-place of a read-only file" 2
check "strip --in-place of a read-only file says so" grep -q "\"$READONLY/page.html\" is read-only" "$WORK/err"
expect_bytes "the read-only page is unchanged" "$PAGE" "$READONLY/page.html"
check "nothing is added beside the read-only page" test "$(cd "$READONLY" && echo *)" = "a.css page.html"

CSS=$WORK/notes.css
printf '/* one */\np { color: red; /* two */ }\n' >"$CSS"
run strip comments "$CSS"
expect_status "strip comments on a style sheet" 0
check "strip comments on a sheet reports its items" test "$(cat "$WORK/err")" = "Deleted 2 comment(s)"
check "strip comments on a sheet removes them" test -z "$(grep '/\*' "$WORK/out")"
check "strip comments on a sheet keeps the rule" grep -q 'color: red' "$WORK/out"

printf '<html><head><title>t</title></head><body></body></html>\n' >"$WORK/plain.html"
# label | text the message must hold | arguments
code_refusals=(
    "strip scripts of a style sheet|only comments|strip scripts $CSS"
    "tidy of a style sheet|not an HTML|tidy $CSS"
    "strip of an unknown kind|not 'everything'|strip everything $PAGE"
    "strip without a file|FILE|strip scripts"
    "tidy with a bad doctype|--doctype|tidy --doctype loose $PAGE"
    "tidy with a bad wrap|--wrap|tidy --wrap -5 $PAGE"
    "tidy -o with --in-place|--in-place|tidy -o $WORK/never.html --in-place $PAGE"
    "extract of a page without inner style|no inner style|extract $WORK/plain.html"
)
for row in "${code_refusals[@]}"; do
    IFS='|' read -r label text argline <<<"$row"
    read -r -a args <<<"$argline"
    run "${args[@]}"
    expect_status "refused: $label" 1
    expect_error_line "refused: $label" "$text"
done
check "refusals leave the page alone" cmp -s "$PAGE" "$WORK/page.orig"
check "refusals write no -o file" absent "$WORK/never.html"

run tidy "$WORK/nothing-here.html"
expect_status "tidy of a missing file" 2
run strip scripts -o "$WORK/no-such-folder/out.html" "$PAGE"
expect_status "strip into a folder that is not there" 2

mkdir -p "$WORK/site"
cp "$PAGE" "$WORK/site/page.html"
printf 'em { color: blue }\n' >"$WORK/site/style1.css"
run extract "$WORK/site/page.html"
expect_status "extract" 0
check "extract prints the new sheet's path" test "$(cat "$WORK/out")" = "$WORK/site/style2.css"
check "extract leaves a sheet of that name alone" test "$(cat "$WORK/site/style1.css")" = 'em { color: blue }'
check "extract writes the rules into the new sheet" grep -q 'color: red' "$WORK/site/style2.css"
check "extract links the new sheet" grep -q 'href="style2.css"' "$WORK/site/page.html"
check "extract leaves no inner style" test -z "$(grep '<style' "$WORK/site/page.html")"
expect_bytes "extract keeps the old page as .bak" "$WORK/page.orig" "$WORK/site/page.html.bak"

# --- result -------------------------------------------------------------------------------

if ((failures > 0)); then
    echo "$failures of $checks checks failed" >&2
    exit 1
fi
echo "all $checks checks passed"
