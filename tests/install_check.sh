#!/usr/bin/env bash
# "cmake --install" into a fresh prefix: the programs, their data folders, the desktop
# entry and the icons land where the desktop and the programs look for them.
set -u
BUILD=$1
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || { echo "install failed"; exit 1; }

failures=0
expect() {
    if [[ ! -e "$PREFIX/$1" ]]; then
        echo "missing after install: $1"
        failures=$((failures + 1))
    fi
}
expect bin/plimo
expect bin/plimo-cli
expect libexec/plimo-css-editor/plimo-tidy
for folder in Themes/Selectors Themes/Properties Themes/Values Templates Icons Images Help Preview Tags; do
    expect "share/plimo-css-editor/$folder"
done
expect share/plimo-css-editor/Images/Tools.bmp
expect share/plimo-css-editor/Help/index.html
expect share/plimo-css-editor/Preview/Selector.html
expect share/plimo-css-editor/Preview/Style.html
expect share/applications/plimo-css-editor.desktop
expect share/icons/hicolor/scalable/apps/plimo-css-editor.svg
expect share/icons/hicolor/48x48/apps/plimo-css-editor.png
expect share/metainfo/org.plimo.csseditor.metainfo.xml

entry="$PREFIX/share/applications/plimo-css-editor.desktop"
if [[ -e "$entry" ]]; then
    grep -qx 'MimeType=text/css;' "$entry" || { echo "the entry does not claim text/css"; failures=$((failures + 1)); }
    grep -qx 'Icon=plimo-css-editor' "$entry" || { echo "the entry names another icon"; failures=$((failures + 1)); }
fi

if ! "$PREFIX/bin/plimo-cli" --version >/dev/null; then
    echo "the installed plimo-cli does not run"
    failures=$((failures + 1))
fi

# The clean-up runs in its helper: the installed command line finds it, and a document that
# ended HTML Tidy's process fails with a message instead of ending the command.
page="$PREFIX/page.html"
printf '<!DOCTYPE html>\n<title>t</title><p>one<p>two\n' >"$page"
if ! "$PREFIX/bin/plimo-cli" tidy "$page" 2>/dev/null | grep -q '<p>one</p>'; then
    echo "the installed plimo-cli cannot clean a page"
    failures=$((failures + 1))
fi
printf 'x' >"$PREFIX/broken.svg"
"$PREFIX/bin/plimo-cli" tidy "$PREFIX/broken.svg" >/dev/null 2>"$PREFIX/err"
status=$?
if [[ $status -ne 2 ]] || ! grep -q 'The clean-up failed' "$PREFIX/err"; then
    echo "the installed plimo-cli tidy of a document without an element: status $status, $(cat "$PREFIX/err")"
    failures=$((failures + 1))
fi

if ((failures > 0)); then
    echo "$failures install check(s) failed"
    exit 1
fi
echo "install layout ok"
