#!/usr/bin/env bash
# Memory running out in the tutor ends the run as a fatal error does: "Out of memory." in the
# event log (and in the box when it can be drawn), on stderr, and exit code 1, never an abort. Under a limit of
# the address space (ulimit -v): a key script too large to hold, then a whole session under
# every limit from the least the program starts in up to what the session needs.
source "$(dirname "$0")/../script_env.bash"
# The sanitizers reserve more address space than any such limit allows.
if grep -q libasan <<<"$(ldd "$build/qxtut")"; then echo "skipped: sanitized build"; exit 0; fi
cp "$source/courses/zedevur.txt" "$source/fonts/tutorial.fon" .
"$build/qxtool" index zedevur.txt

# Runs the tutor under a limit of KB kibibytes with the key script KEYS; sets code.
run_limited() {  # KB KEYS
    rm -f events.log tutorial.fil
    set +e
    (ulimit -v "$1"; QX_KEYS="$2" QX_EVENTS=events.log "$build/qxtut" /zedevur) >out.txt 2>err.txt
    code=$?
    set -e
}

# A key script within the size the tutor reads, whose four million keys need far more memory
# than the limit leaves: the platform cannot be set up, and says why.
{ printf '"'; head -c 4000000 /dev/zero | tr '\0' 'a'; printf '"\n'; } >many_keys.txt
run_limited 100000 many_keys.txt
[ "$code" = 1 ] || fail "many keys: exit $code, $(cat err.txt)"
[ "$(cat err.txt)" = "Out of memory." ] || fail "many keys, stderr: $(cat err.txt)"
[ "$(cat events.log)" = $'box Out of memory.\nexit 1' ] || fail "many keys, events: $(cat events.log)"

# The least limit the program loads in at all (the loader's own failure is no fault of it).
low=1000 high=1000000
while [ $((high - low)) -gt 16 ]; do
    mid=$(((low + high) / 2))
    if (ulimit -v $mid; "$build/qxtut" --version) >/dev/null 2>&1; then high=$mid; else low=$mid; fi
done
# Just above it the C++ runtime has no room for its reserve to throw exceptions with, and
# ends the program itself; the sweep starts clear of that.
printf '%s\n' 'Enter Enter Right "5" Ctrl+End Enter PgDn "x+1" Ctrl+End Enter F1 Esc F9 Esc F10' >session.txt
outcomes=""
for ((limit = high + 256; limit < high + 65536; limit += 32)); do
    run_limited $limit session.txt
    last=$(tail -n 1 events.log 2>/dev/null || true)
    case "$code" in
        0) [ "$last" = "exit 0" ] || fail "limit $limit: exit 0, events end with $last"
           break ;;
        1) [ "$last" = "exit 1" ] || fail "limit $limit: exit 1, events end with $last"
           grep -q '^box ' events.log || fail "limit $limit: exit 1 without a message"
           ! grep -qx 'box Out of memory.' events.log || [ "$(cat err.txt)" = "Out of memory." ] ||
               fail "limit $limit: stderr says $(cat err.txt)"
           outcomes+=$(sed -n 's/^box //p' events.log)$'\n' ;;
        *) fail "limit $limit: exit $code, $(cat err.txt)" ;;
    esac
done
[ "$code" = 0 ] || fail "the session does not end well under $limit KiB"
grep -qx 'Out of memory.' <<<"$outcomes" || fail "no limit ran out of memory: $outcomes"
echo ok
