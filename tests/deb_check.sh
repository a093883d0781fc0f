#!/usr/bin/env bash
# "cpack -G DEB" makes a package that unpacks into the layout a desktop expects, names the
# libraries it needs, and whose desktop entry and AppStream metadata pass their validators.
set -u
BUILD=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
if ! (cd "$BUILD" && cpack -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1); then
    cat "$WORK/cpack.log"
    echo "cpack failed"
    exit 1
fi
deb=$(ls "$WORK"/out/*.deb 2>/dev/null | head -n 1)
[[ -n "$deb" ]] || { echo "no .deb made"; exit 1; }
root="$WORK/root"
dpkg-deb -x "$deb" "$root" || { echo "dpkg-deb -x failed"; exit 1; }

failures=0
fail() {
    echo "$1"
    failures=$((failures + 1))
}
for path in usr/bin/plimo usr/bin/plimo-cli usr/libexec/plimo-css-editor/plimo-tidy \
            usr/share/plimo-css-editor/Themes/Selectors/selectors.init \
            usr/share/plimo-css-editor/Help/index.html usr/share/plimo-css-editor/Images/Tools.bmp \
            usr/share/applications/plimo-css-editor.desktop \
            usr/share/icons/hicolor/scalable/apps/plimo-css-editor.svg \
            usr/share/icons/hicolor/48x48/apps/plimo-css-editor.png \
            usr/share/metainfo/org.plimo.csseditor.metainfo.xml; do
    [[ -e "$root/$path" ]] || fail "missing in the package: $path"
done
for program in usr/bin/plimo usr/bin/plimo-cli usr/libexec/plimo-css-editor/plimo-tidy; do
    [[ -x "$root/$program" ]] || fail "not a program: $program"
done
# Nothing outside /usr, and none of the build's own files.
stray=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[[ -z "$stray" ]] || fail "outside /usr: $stray"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6webenginecore6 libqscintilla2-qt6 libtidy5deb1 libfontconfig1; do
    grep -q "$library" <<<"$depends" || fail "Depends does not name $library: $depends"
done
[[ "$(dpkg-deb -f "$deb" Package)" == plimo-css-editor ]] || fail "the package has another name"

desktop-file-validate "$root/usr/share/applications/plimo-css-editor.desktop" >"$WORK/desktop.log" 2>&1 ||
    { cat "$WORK/desktop.log"; fail "desktop-file-validate refuses the entry"; }
grep -q ' error: ' "$WORK/desktop.log" && fail "$(cat "$WORK/desktop.log")"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.plimo.csseditor.metainfo.xml" \
    >"$WORK/appstream.log" 2>&1 || { cat "$WORK/appstream.log"; fail "appstreamcli refuses the metadata"; }
grep -q '@PROJECT_VERSION@' "$root/usr/share/metainfo/org.plimo.csseditor.metainfo.xml" &&
    fail "the metadata's release has no version"

if ((failures > 0)); then
    echo "$failures package check(s) failed"
    exit 1
fi
echo "package ok: $(basename "$deb")"
