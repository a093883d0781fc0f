#!/usr/bin/env bash
# "plimo :0" on a scratch home: it removes the launchers and our default for style sheets,
# leaves every other program's settings, makes nothing where nothing was, and ends.
set -u
PLIMO=$1
HOME_DIR=$(mktemp -d)
trap 'rm -rf "$HOME_DIR"' EXIT
export HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/config" XDG_DATA_HOME="$HOME_DIR/data"
export XDG_DATA_DIRS="$HOME_DIR/system" QT_QPA_PLATFORM=offscreen
failures=0
fail() {
    echo "$1"
    failures=$((failures + 1))
}

# Nothing installed: nothing changes.
mkdir -p "$XDG_CONFIG_HOME"
before=$(cd "$HOME_DIR" && find . | sort)
timeout 60 "$PLIMO" :0 || fail "plimo :0 failed with status $?"
after=$(cd "$HOME_DIR" && find . | sort)
[[ "$before" == "$after" ]] || fail "plimo :0 made files: $after"

# Installed: our default, a launcher on the desktop and one for all users.
printf '[Default Applications]\ntext/css=plimo-css-editor.desktop;gedit.desktop;\ntext/html=firefox.desktop;\n' \
    >"$XDG_CONFIG_HOME/mimeapps.list"
mkdir -p "$HOME_DIR/Desktop" "$HOME_DIR/system/applications"
echo '[Desktop Entry]' >"$HOME_DIR/Desktop/Plimo CSS editor.desktop"
echo '[Desktop Entry]' >"$HOME_DIR/system/applications/Plimo CSS editor.desktop"
timeout 60 "$PLIMO" :0 || fail "plimo :0 failed with status $?"
[[ -e "$HOME_DIR/Desktop/Plimo CSS editor.desktop" ]] && fail "the desktop launcher stayed"
[[ -e "$HOME_DIR/system/applications/Plimo CSS editor.desktop" ]] && fail "the launcher for all users stayed"
expected=$'[Default Applications]\ntext/css=gedit.desktop;\ntext/html=firefox.desktop;'
[[ "$(cat "$XDG_CONFIG_HOME/mimeapps.list")" == "$expected" ]] ||
    fail "mimeapps.list: $(cat "$XDG_CONFIG_HOME/mimeapps.list")"

if ((failures > 0)); then
    echo "$failures check(s) of plimo :0 failed"
    exit 1
fi
echo "plimo :0 ok"
