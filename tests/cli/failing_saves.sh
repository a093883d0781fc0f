#!/usr/bin/env bash
# Saves that must fail: the old file stays intact, no ".temp" file is left and
# plimo-cli exits 2 naming the file. Permission bits do not stop root, so the
# failures come from a read-only bind mount and a full tmpfs, set up in a private
# mount namespace that vanishes with this script. Exit 77 (skipped) when that
# namespace or its mounts cannot be had and nothing failed before; a skip never hides
# a failure.
set -u

if [[ -z "${PLIMO_CLI:-}" || ! -x "$PLIMO_CLI" ]]; then
    echo "PLIMO_CLI must name the plimo-cli executable" >&2
    exit 1
fi

# shellcheck source=checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

if [[ -z "${PLIMO_FAILING_SAVES_INSIDE:-}" ]]; then
    command -v unshare >/dev/null || skip "unshare is not installed"
    unshare -m --propagation private true 2>/dev/null ||
        skip "no private mount namespace (needs root or CAP_SYS_ADMIN)"
    PLIMO_FAILING_SAVES_INSIDE=1 exec unshare -m --propagation private bash "$0" "$@"
fi

# From here on we are alone in our mount namespace.
CLI=$(cd "$(dirname "$PLIMO_CLI")" && pwd -P)/$(basename "$PLIMO_CLI")
WORK=$(mktemp -d) || exit 1
WORK=$(cd "$WORK" && pwd -P) || exit 1
mounted=()

cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" ||
            echo "warning: cannot unmount ${mounted[i]}" >&2
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

# expect_failed_save NAME PATH REASON: exit 2 and one "plimo-cli: " line on stderr
# that names PATH and gives REASON.
expect_failed_save() {
    local name=$1 path=$2 reason=$3 message
    message=$(cat "$WORK/err")
    checks=$((checks + 1))
    if [[ $status != 2 ]]; then
        fail "$name: exit status $status, expected 2"
    fi
    checks=$((checks + 1))
    if [[ $(wc -l <"$WORK/err") != 1 || $message != "plimo-cli: "*"\"$path\""*"$reason"* ]]; then
        fail "$name: stderr should be one line naming \"$path\" and saying '$reason', got: $message"
    fi
}

absent() { [[ ! -e $1 ]]; }
# no_temp DIR: no file a save makes on the way is left in DIR.
no_temp() { ! compgen -G "$1/*.temp" >/dev/null; }

# A style sheet of about 30 KB.
make_sheet() {
    local i
    for ((i = 0; i < 500; i++)); do
        printf '.item-%d > a { color: #%06x; text-align: left; }\n' "$i" "$i"
    done
}

# --- a read-only folder ---------------------------------------------------------------

RO=$WORK/readonly
mkdir "$RO"
printf 'p { color: red }\n' >"$RO/a.css"
printf 'h1 { color: blue }\n' >"$RO/a.css.bak"
cp "$RO/a.css" "$WORK/a.saved"
cp "$RO/a.css.bak" "$WORK/a.bak.saved"
mount --bind "$RO" "$RO" || skip "cannot bind-mount $RO"
mounted+=("$RO")
mount -o remount,ro,bind "$RO" || skip "cannot remount $RO read-only"
touch "$RO/probe" 2>/dev/null && skip "$RO is still writable after the read-only remount"

run format --in-place "$RO/a.css"
expect_failed_save "--in-place in a read-only folder" "$RO/a.css" "is read-only"
check "read-only: a.css is unchanged" cmp -s "$WORK/a.saved" "$RO/a.css"
check "read-only: the old a.css.bak is unchanged" cmp -s "$WORK/a.bak.saved" "$RO/a.css.bak"
check "read-only: no temporary file" no_temp "$RO"

cp "$WORK/a.saved" "$WORK/source.css"
run format -o "$RO/out.css" "$WORK/source.css"
expect_failed_save "-o into a read-only folder" "$RO/out.css" "Read-only file system"
check "read-only: no out.css" absent "$RO/out.css"
check "read-only: no temporary file for out.css" no_temp "$RO"

# --- a file that cannot be replaced --------------------------------------------------------

# The folder and the file are writable, but the file is a mount point of its own: the
# new text is written and a backup made, and then the new file cannot take the old one's
# place. The previous ".bak" copy must come through that as well as the file.
PINNED=$WORK/pinned
mkdir "$PINNED"
printf 'p { color: red }\n' >"$PINNED/a.css"
printf 'h1 { color: blue }\n' >"$PINNED/a.css.bak"
cp "$PINNED/a.css" "$WORK/pinned.saved"
cp "$PINNED/a.css.bak" "$WORK/pinned.bak.saved"
mount --bind "$PINNED/a.css" "$PINNED/a.css" || skip "cannot bind-mount $PINNED/a.css"
mounted+=("$PINNED/a.css")

run format --in-place "$PINNED/a.css"
expect_failed_save "--in-place over a pinned file" "$PINNED/a.css" "Device or resource busy"
check "pinned: a.css is unchanged" cmp -s "$WORK/pinned.saved" "$PINNED/a.css"
check "pinned: the old a.css.bak is unchanged" cmp -s "$WORK/pinned.bak.saved" "$PINNED/a.css.bak"
check "pinned: nothing else is left in the folder" \
    test "$(cd "$PINNED" && echo *)" = "a.css a.css.bak"

# --- a full disk ----------------------------------------------------------------------------

FULL=$WORK/full
mkdir "$FULL"
mount -t tmpfs -o size=64k tmpfs "$FULL" || skip "cannot mount a tmpfs on $FULL"
mounted+=("$FULL")

make_sheet >"$FULL/sheet.css"
printf '.old { color: gray; }\n' >"$FULL/sheet.css.bak"
cp "$FULL/sheet.css" "$WORK/sheet.saved"
cp "$FULL/sheet.css.bak" "$WORK/sheet.bak.saved"
check "full disk: the sheet is about 30 KB" test "$(wc -c <"$FULL/sheet.css")" -ge 25000
# Fill what is left; dd stops with "No space left on device".
dd if=/dev/zero of="$FULL/filler" bs=1k 2>/dev/null
check "full disk: no block is left" test "$(stat -f -c %a "$FULL")" = 0

run format --in-place "$FULL/sheet.css"
expect_failed_save "--in-place on a full disk" "$FULL/sheet.css" "No space left on device"
check "full disk: the sheet is unchanged" cmp -s "$WORK/sheet.saved" "$FULL/sheet.css"
check "full disk: the old .bak is unchanged" cmp -s "$WORK/sheet.bak.saved" "$FULL/sheet.css.bak"
check "full disk: no temporary file" no_temp "$FULL"

# With the filler gone there is room for part of the output only: the write
# starts, runs out of space part way, and must not leave the partial file.
rm -f "$FULL/filler"
printf 'p { color: red }\n' >"$FULL/out.css"
cp "$FULL/out.css" "$WORK/out.saved"
for ((n = 0; n < 8; n++)); do make_sheet; done >"$WORK/large.css"
run format -o "$FULL/out.css" "$WORK/large.css"
expect_failed_save "-o of a large input onto a small disk" "$FULL/out.css" "No space left on device"
check "small disk: out.css is unchanged" cmp -s "$WORK/out.saved" "$FULL/out.css"
check "small disk: no temporary file" no_temp "$FULL"
check "small disk: the space of the partial write is given back" \
    test "$(stat -f -c %a "$FULL")" -gt 0

# --- result ---------------------------------------------------------------------------------

if ((failures > 0)); then
    echo "$failures of $checks checks failed" >&2
    exit 1
fi
echo "all $checks checks passed"
