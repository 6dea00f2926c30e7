#!/usr/bin/env bash
# Writers of one test take turns through its lock: three extends of 10 minutes at once add 30,
# every time; a collect while a student sits the test fails none of the sitting's saves (it
# waits, then finds the test changed or in use and leaves it unmarked, or marks it once the
# sitting is over); and a test held all the while is refused as in use by extend, collect and
# another tutor's login.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000
rounds=${QX_CONCURRENT_ROUNDS:-8}

mkdir disk
cp "$source/fonts/tutorial.fon" disk/
cp "$source/tests/store/fixtures/class_course.txt" disk/probfile.txt
"$build/qxtool" index disk/probfile.txt
export QXTEST=$work/disk
"$build/qxtool" mktest disk/probfile.txt "1 2" --student Ada --id 1 --minutes 30 -o fresh.fil
field() { "$build/qxtool" show "$1" | sed -n "s/^$2=//p"; }

for round in $(seq "$rounds"); do
  cp fresh.fil extended.fil
  for i in 1 2 3; do "$build/qxtool" extend extended.fil --minutes 10 > "extend$i.out" & done
  wait
  [ "$(field extended.fil minutes)" = 60 ] ||
    fail "round $round: three extends gave $(field extended.fil minutes) minutes: $(cat extend*.out)"
done

# A sitting that saves on every move between its two problems.
{ echo '"1" Enter'; for i in $(seq 40); do echo 'PgDn PgUp'; done; } > sit.keys
mkdir -p class/1
for round in $(seq "$rounds"); do
  cp fresh.fil class/1/tutorial.fil
  rm -f sit.log
  (cd class/1 && QX_KEYS=$work/sit.keys QX_EVENTS=$work/sit.log "$build/qxtut" test > /dev/null 2>&1; echo $? > "$work/sit.code") &
  sleep "0.0$((RANDOM % 4))"
  set +e
  "$build/qxtool" collect class --all --csv grades.csv > /dev/null 2> collect.err; collected=$?
  set -e
  wait
  ! grep -q 'Error saving' sit.log || fail "round $round: a save failed under the collect: $(grep '^box' sit.log)"
  if [ "$collected" = 0 ]; then
    # The collect came first, or after the sitting: the tutor refuses a test already recorded.
    [ "$(field class/1/tutorial.fil mark)" = 1 ] || fail "round $round: collected but not marked"
    [ "$(cat sit.code)" = 0 ] || grep -q 'already been recorded' sit.log || fail "round $round: the sitting: $(cat sit.log)"
  else
    grep -qE 'in use|changed while being collected' collect.err || fail "round $round: collect: $(cat collect.err)"
    [ "$(cat sit.code)" = 0 ] || fail "round $round: the sitting ended with $(cat sit.code)"
    [ "$(field class/1/tutorial.fil mark)" = 0 ] || fail "round $round: a test in use was marked"
  fi
done
# The lock held by another program (this script, through the flock command), as a sitting
# tutor holds it.
mkdir held && cp fresh.fil held/tutorial.fil
exec 9< held/tutorial.fil
flock -n 9 || fail "the test's lock could not be taken"
in_use() {  # CODE MESSAGE COMMAND...
  local code=$1 message=$2; shift 2
  set +e
  "$@" > /dev/null 2> err.txt; local got=$?
  set -e
  [ "$got" = "$code" ] && grep -qF "$message" err.txt || fail "$* on a held test: $got, $(cat err.txt)"
  cmp -s fresh.fil held/tutorial.fil || fail "$* wrote a held test"
}
in_use 1 'held/tutorial.fil: in use (a tutor has the test open); try again once it is closed.' \
  "$build/qxtool" extend held/tutorial.fil --minutes 5
in_use 1 'held/tutorial.fil: in use (a tutor has the test open); not marked collected.' "$build/qxtool" collect --all held
printf '"1" Enter\n' > held.keys
in_use 1 '' sh -c "cd held && QX_KEYS='$work/held.keys' QX_EVENTS='$work/held.log' '$build/qxtut' test"
grep -qF 'text 8 5 This test is in use by another program.' held.log || fail "the login: $(cat held.log)"
exec 9<&-
"$build/qxtool" extend held/tutorial.fil --minutes 5 > /dev/null || fail "extend once the test is let go"
echo ok
