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

# run ARGS...: runs plimo-cli; leaves $status, $WORK/out and $WORK/err.
run() {
    "$CLI" "$@" >"$WORK/out" 2>"$WORK/err"
    status=$?
}
