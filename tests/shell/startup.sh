#!/usr/bin/env bash
# Start-up of the tutor as a user meets it: the missing font, the missing index, a headless run
# that reaches graphics and leaves a screenshot, and the modes that end on their own.
source "$(dirname "$0")/../script_env.bash"

# No font file: a plain message and exit code 0.
set +e
out=$("$build/qxtut" 2>&1); code=$?
set -e
[ "$code" = 0 ] || fail "missing font: exit $code"
[ "$out" = "Font file tutorial.fon not found." ] || fail "missing font said: $out"

# Font but no index: the fatal box, exit code 1.
cp "$source/fonts/tutorial.fon" .
set +e
QX_EVENTS=events.log "$build/qxtut" >/dev/null 2>&1; code=$?
set -e
[ "$code" = 1 ] || fail "missing index: exit $code"
grep -qx 'box The index file: zedevur.inx, could not be found.' events.log || fail "no box event: $(cat events.log)"
[ "$(tail -n 1 events.log)" = "exit 1" ] || fail "last event is not exit 1"

# The bundled course: graphics start, the title screen waits for a key, F10 on the menu ends
# the run in order.
cp "$source/courses/zedevur.txt" .
"$build/qxtool" index zedevur.txt
mkdir shots
printf 'shot started\nEnter\nshot menu\nF10\nshot after\n' > keys.txt
QX_KEYS=keys.txt QX_SHOTS=shots QX_EVENTS=run.log "$build/qxtut" || fail "tutorial run failed"
[ -s shots/started.png ] && [ -s shots/menu.png ] || fail "no screenshot"
[ -s shots/exit.png ] || fail "no exit screenshot"
grep -qx 'shot started' run.log || fail "shot not logged"
! grep -qx "shot after" run.log || fail "F10 on the menu did not end the run"
[ "$(tail -n 1 run.log)" = "exit 0" ] || fail "tutorial run did not end with exit 0"

# The end of the key script ends a headless run in order.
: > empty.txt
QX_KEYS=empty.txt "$build/qxtut" master /zedevur || fail "end of script is not an orderly end"

# Test mode looks for everything in QXTEST's folder.
mkdir disk
cp tutorial.fon disk/
set +e
QXTEST=disk QX_EVENTS=test.log "$build/qxtut" test >/dev/null 2>&1; code=$?
set -e
[ "$code" = 1 ] || fail "test mode without its index: exit $code"
grep -qx 'box The index file: disk/probfile.inx, could not be found.' test.log || fail "test mode box: $(cat test.log)"
echo ok
