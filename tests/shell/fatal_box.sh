#!/usr/bin/env bash
# The fatal message box in a whole run: drawn over the screen, it sounds the alert, waits for a
# key (the shot before the key shows it) and ends the run with exit code 1.
source "$(dirname "$0")/../script_env.bash"

cp "$source/fonts/tutorial.fon" .
printf 'shot fatal\nEnter\nshot after\n' > keys.txt
set +e
QX_KEYS=keys.txt QX_SHOTS=shots QX_EVENTS=events.log "$build/qxtut" >/dev/null 2>&1; code=$?
set -e
[ "$code" = 1 ] || fail "exit $code"
expected='box The index file: zedevur.inx, could not be found.
tone 1000 15
tone 2000 15
tone 1500 15
shot fatal
shot exit
exit 1'
[ "$(cat events.log)" = "$expected" ] || fail "events: $(cat events.log)"
[ -s shots/fatal.png ] || fail "no shot while the box waits"
[ ! -e shots/after.png ] || fail "the run went on after the key"
echo ok
