# Shared by the command-line test scripts: counting checks and running plimo-cli.
# The sourcing script sets WORK (a scratch folder) and CLI (the tool's path).

failures=0
checks=0

fail() {
    failures=$((failures + 1))
    echo "FAIL: $*" >&2
}

# check NAME COMMAND...: one check; the command's success is the verdict.
check() {
    local name=$1
    shift
    checks=$((checks + 1))
    "$@" || fail "$name"
}

# skip REASON: ends the script as skipped (status 77), unless a check failed before: a
# skip never hides a failure.
skip() {
    if ((failures > 0)); then
        echo "$failures of $checks checks failed before the rest had to be skipped: $*" >&2
        exit 1
    fi
    echo "skipped: $*" >&2
    exit 77
}

# run ARGS...: runs plimo-cli; leaves $status, $WORK/out and $WORK/err.
run() {
    "$CLI" "$@" >"$WORK/out" 2>"$WORK/err"
    status=$?
}
