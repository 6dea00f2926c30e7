#!/bin/bash
# qxtool run over the annotated sample algorithms of fixtures/: each begins with a comment
# that lists what the run must print ("gives:" and the NAME=VALUE lines) or the message it
# must fail with ("fails: ..."), the variables to set first ("set: NAME=VALUE") and the clock
# ("clock: N"). Then the tool's own usage errors.
set -u
QXTOOL="$QX_BUILD/qxtool"
FIXTURES="$QX_SOURCE/tests/lang/fixtures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL $1"; failures=$((failures + 1)); }

for fixture in "$FIXTURES"/*.pas; do
    name=$(basename "$fixture")
    # The header comment: from the first line up to the line that closes it.
    header=$(sed -n '1,/}/p' "$fixture" | sed 's/^{//; s/}$//; s/^ *//; s/ *$//')
    args=()
    clock=""
    : >"$work/expected"
    expected_error=""
    while IFS= read -r line; do
        case "$line" in
            "set: "*) args+=(--set "${line#set: }") ;;
            "clock: "*) clock="${line#clock: }" ;;
            "fails: "*) expected_error="${line#fails: }" ;;
            "gives:"* | "") ;;
            *) printf '%s\n' "$line" >>"$work/expected" ;;
        esac
    done <<<"$header"
    if [ -n "$clock" ]; then
        QX_CLOCK="$clock" "$QXTOOL" run "$fixture" "${args[@]}" >"$work/out" 2>"$work/err"
    else
        "$QXTOOL" run "$fixture" "${args[@]}" >"$work/out" 2>"$work/err"
    fi
    code=$?
    if [ -n "$expected_error" ]; then
        [ "$code" = 1 ] || fail "$name: exit $code, expected 1"
        [ -s "$work/out" ] && fail "$name: output on stdout"
        printf '%s\n' "$expected_error" | cmp -s - "$work/err" || { fail "$name: message"; cat "$work/err"; }
    else
        [ "$code" = 0 ] || { fail "$name: exit $code"; cat "$work/err"; continue; }
        cmp -s "$work/expected" "$work/out" || { fail "$name: output differs"; diff "$work/expected" "$work/out"; }
    fi
done

# The same clock gives the same draws; a value without a variable, or a malformed one, is a
# usage error.
printf 'procedure r;\nbegin str(random:0:5, text1) end;\n' >"$work/r.pas"
first=$(QX_CLOCK=77 "$QXTOOL" run "$work/r.pas")
second=$(QX_CLOCK=77 "$QXTOOL" run "$work/r.pas")
[ -n "$first" ] && [ "$first" = "$second" ] || fail "fixed clock: '$first' then '$second'"
for bad in "nosuch=1" "key=abc" "key=40000" "type=xy" "novalue"; do
    "$QXTOOL" run "$work/r.pas" --set "$bad" >/dev/null 2>&1
    code=$?
    [ "$code" = 2 ] || fail "--set $bad: exit $code, expected 2"
done
"$QXTOOL" run >/dev/null 2>&1
[ $? = 2 ] || fail "run without a file: not a usage error"
"$QXTOOL" run "$work/missing.pas" >/dev/null 2>"$work/err"
[ $? = 1 ] || fail "missing file: not exit 1"

# A compile error is reported exactly as qxtool compile reports it.
printf 'procedure broken;\nbegin\n  x := 1\nend;\n' >"$work/broken.pas"
"$QXTOOL" compile "$work/broken.pas" 2>"$work/compile_err"
"$QXTOOL" run "$work/broken.pas" >/dev/null 2>"$work/run_err"
[ $? = 1 ] && cmp -s "$work/compile_err" "$work/run_err" || fail "compile error differs from qxtool compile"

[ "$failures" = 0 ] && echo "qxtool run: all passed"
exit $((failures > 0))
