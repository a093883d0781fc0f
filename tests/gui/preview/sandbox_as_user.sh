#!/usr/bin/env bash
# The Chromium preview with its sandbox on, as an ordinary user: once as the system allows
# (with user namespaces, the whole sandbox), and once where no user namespace can be made
# (the engine falls back to its system call filter alone, and the page still shows). As
# root it runs the case as the user "nobody" through setpriv; exit 77 (skipped) when there
# is no way to run as an ordinary user.
set -u
test_program=${1:?usage: sandbox_as_user.sh PreviewBrowserTest}
case_name=sandboxOnForAnOrdinaryUser

as_user=()
if [[ $(id -u) -eq 0 ]]; then
    command -v setpriv >/dev/null || { echo "setpriv is not installed"; exit 77; }
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    "${as_user[@]}" test -x "$test_program" || { echo "nobody cannot run $test_program"; exit 77; }
fi

# run EXPECT: the test case as the user, its result checked.
run() {
    local expect=$1 home out status
    home=$(mktemp -d) || return 1
    [[ ${#as_user[@]} -gt 0 ]] && chown 65534:65534 "$home"
    out=$("${as_user[@]}" env -u QTWEBENGINE_DISABLE_SANDBOX -u QTWEBENGINE_CHROMIUM_FLAGS \
        HOME="$home" QT_QPA_PLATFORM=offscreen PLIMO_EXPECT_SANDBOX="$expect" \
        "$test_program" "$case_name" 2>&1)
    status=$?
    rm -rf "$home"
    if [[ $status -ne 0 ]] || ! grep -q "^PASS   : PreviewBrowserTest::$case_name()" <<<"$out"; then
        grep -v '^  \*' <<<"$out"
        echo "FAILED: sandbox $expect (exit $status)"
        return 1
    fi
    echo "passed: sandbox $expect"
}

case ${PLIMO_SANDBOX_STAGE:-} in
mapped)
    # Root of a user namespace of our own: forbid namespaces below it, then run.
    echo 0 >/proc/sys/user/max_user_namespaces || exit 1
    run filter
    exit
    ;;
waiting)
    # Started unmapped, so without capabilities: wait for the map, then start again as root.
    read -r _ <"$PLIMO_SANDBOX_FIFO" || exit 1
    PLIMO_SANDBOX_STAGE=mapped exec bash "$0" "$test_program"
    ;;
esac

# What this system allows an ordinary user.
if "${as_user[@]}" unshare --user --pid --net true 2>/dev/null; then
    allowed=namespaces
else
    allowed=filter
fi
run "$allowed" || exit 1

# No namespaces: set up by root, as a user namespace mapping the first 65536 ids to
# themselves (so that "nobody" exists in it) whose children may make no user namespaces.
if [[ $(id -u) -eq 0 && $allowed == namespaces ]]; then
    fifo=$(mktemp -u) && mkfifo "$fifo" || exit 1
    trap 'rm -f "$fifo"' EXIT
    PLIMO_SANDBOX_STAGE=waiting PLIMO_SANDBOX_FIFO=$fifo unshare --user bash "$0" "$test_program" &
    inner=$!
    # A link that cannot be read (the process is between fork and exec) is no new namespace.
    own=$(readlink /proc/self/ns/user)
    until theirs=$(readlink /proc/$inner/ns/user 2>/dev/null) && [[ -n $theirs && $theirs != "$own" ]]; do
        kill -0 "$inner" 2>/dev/null || exit 1
        sleep 0.05
    done
    echo "0 0 65536" >/proc/$inner/uid_map && echo "0 0 65536" >/proc/$inner/gid_map || exit 1
    echo go >"$fifo"
    wait "$inner" || exit 1
fi
