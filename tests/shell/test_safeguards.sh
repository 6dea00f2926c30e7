#!/usr/bin/env bash
# What keeps a test the teacher's: the login refuses a test sat with another course than the
# one it was made from, before the ID; tutorial and master mode refuse to open a test; a run
# under a virtual clock marks the test, a key script alone does not; the key that takes a wrong
# ID's message away is the first digit of the next try; one F10 does not end a test.
source "$(dirname "$0")/../script_env.bash"

# The teacher's course, and the test made from it for a student with the ID 12345.
mkdir course
cp "$source/fonts/tutorial.fon" course/
cp "$source/tests/shell/fixtures/loop_course.txt" course/probfile.txt
"$build/qxtool" index course/probfile.txt
QX_CLOCK=1700000000 "$build/qxtool" mktest course/probfile.txt "3 1" --student Ada --id 12345 --minutes 30 -o made.fil

field() { "$build/qxtool" show | sed -n "s/^$1=//p"; }
logged() { grep -qxF "$1" "$2" || fail "not logged in $2: $1"; }
run() {  # LOG KEYS WORDS...: runs the tutor here, echoes the exit code
    local log=$1 keys=$2
    shift 2
    rm -f "$log"
    set +e
    QX_KEYS=$keys QX_EVENTS=$log "$build/qxtut" "$@" >/dev/null 2>&1
    echo $?
    set -e
}
fresh_test() { cp made.fil tutorial.fil; }

# The course the test is sat with must be the one it was made from: a copy whose grading
# routine says 'T' to everything is refused at the login, before the ID is asked for, and the
# test is left as it was. An identical copy elsewhere is the same course.
mkdir -p other same
cp course/tutorial.fon other/ && cp course/tutorial.fon same/
cp course/probfile.txt same/ && cp course/probfile.inx same/
sed "s/result := 'F'/result := 'T'/" course/probfile.txt > other/probfile.txt
cmp -s course/probfile.txt other/probfile.txt && fail "the other course is no other"
"$build/qxtool" index other/probfile.txt
printf '"12345" Enter Space\n' > login.txt
fresh_test
[ "$(QXTEST=other QX_CLOCK=1700000000 run other.log login.txt test)" = 1 ] || fail "another course let in"
logged 'box This test was made from another course.' other.log
! grep -q 'Enter your ID' other.log || fail "the ID was asked for with another course"
cmp -s made.fil tutorial.fil || fail "the refused test was changed"
[ "$(QXTEST=same QX_CLOCK=1700000000 run same.log login.txt test)" = 0 ] || fail "the same course refused"
logged 'text 15 21 12345     ' same.log

# A test made before tests carried their course's fingerprint has none to compare.
fresh_test
python3 -c 'import sys; b = bytearray(open("tutorial.fil", "rb").read()); b[613:621] = bytes(8); open("tutorial.fil", "wb").write(b)'
[ "$(field course)" = "" ] || fail "the fingerprint was not cleared"
[ "$(QXTEST=other QX_CLOCK=1700000000 run old.log login.txt test)" = 0 ] || fail "a test without a fingerprint refused"
export QXTEST=course

# A run under QX_CLOCK marks the test; a key script on the real clock does not, and the mark
# once made stays.
fresh_test
[ "$(field virtual_clock)" = 0 ] || fail "a test made under QX_CLOCK counts as sat with it"
[ "$(run real.log login.txt test)" = 0 ] || fail "the run on the real clock"
[ "$(field virtual_clock)" = 0 ] || fail "a key script alone marked the test"
[ "$(QX_CLOCK=1700000000 run virtual.log login.txt test)" = 0 ] || fail "the run on a virtual clock"
[ "$(field virtual_clock)" = 1 ] || fail "a run on a virtual clock is not marked"
[ "$(run real.log login.txt test)" = 0 ] || fail "the run on the real clock after"
[ "$(field virtual_clock)" = 1 ] || fail "the virtual-clock mark was cleared"

# Tutorial and master mode refuse a test, say how to sit it and come back to the menu; the
# test is left as it was. A tutorial in its place is resumed as before. The font of these
# modes is the one in the current folder.
export QXTUT=course
cp course/tutorial.fon .
printf 'Enter Enter Space Enter Space F10\n' > menu.txt
for words in "/probfile" "master"; do
  fresh_test
  [ "$(run menu.log menu.txt $words)" = 0 ] || fail "$words: the refusal did not go back to the menu"
  [ "$(grep -c '^box This file is a test, and a test opens only in test mode\. To sit it, start qxtut test, or open the page with ?test in its address\.$' menu.log)" = 2 ] ||
    fail "$words: $(grep '^box' menu.log)"
  cmp -s made.fil tutorial.fil || fail "$words: the refused test was changed"
done
(cd course && "$build/qxtool" prepare probfile.txt "3")
mv course/tutorial.fil .
printf 'Enter Enter Right "5" Ctrl+End Space F10 Space F10\n' > tutorial.txt
[ "$(run tutorial.log tutorial.txt /probfile)" = 0 ] || fail "the tutorial"
! grep -q '^box' tutorial.log || fail "a tutorial refused: $(grep '^box' tutorial.log)"
[ "$(field problem.1.tries)" = 1 ] || fail "the tutorial was not resumed"
unset QXTUT

# After a wrong ID the next digit typed is the first of the next try; one F10 only asks, and
# any key but Y goes back to the problem, with the clock running on.
fresh_test
cat > sit.txt <<'KEYS'
"98765" Enter "12345" Enter   # a wrong ID, then the right one at once
Right "5" Ctrl+End Space      # half credit
F10 "n" wait 30               # asked, and back
F10 Esc wait 31               # asked, and back
KEYS
[ "$(QX_CLOCK=1700000000 run sit.log sit.txt test)" = 0 ] || fail "the sitting"
logged 'text 15 5   Incorrect; try again.' sit.log
logged 'text 15 21 1         ' sit.log
[ "$(field mark)/$(field problem.1.tries)" = 0/1 ] || fail "one F10 ended the test: $(field mark)"
[ "$(field minutes)/$(field seconds)" = 29/1 ] || fail "time under the question: $(field minutes)/$(field seconds)"
printf '"12345" Enter F10 "Y" Space\n' > end.txt
[ "$(QX_CLOCK=1700000000 run end.log end.txt test)" = 0 ] || fail "the end"
[ "$(field mark)" = 2 ] || fail "F10 then Y did not end the test: $(field mark)"
echo ok
