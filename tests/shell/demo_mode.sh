#!/usr/bin/env bash
# Demo mode: "p.pas" run once per command-line word into a fresh state file with the demo's
# header, every instance drawn on from the same random sequence, answers graded with "s.pas",
# F10 ending the run at once with no report; EJECT writing its extra records; and the demo
# files missing.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000

cp "$source/fonts/tutorial.fon" .
cat > p.pas <<'PAS'
procedure demo_problem;
var a: integer;
begin
  a := randint(1, 30000);
  text1 := 'Instance ' + st(a) + ': type 4.';
  prompt := '';
  answer := '4';
  type := 'R';
  key := 12
end;
PAS
cat > s.pas <<'PAS'
procedure demo_grading;
begin
  if response = answer then
    begin
      result := 'T';
      message := 'Right.'
    end
  else
    begin
      result := 'F';
      message := 'Wrong.'
    end
end;
PAS
field() { "$build/qxtool" show | sed -n "s/^$1=//p"; }
logged() { grep -qxF "$1" "$2" || fail "not logged in $2: $1"; }

# Two words after the program's name: three problems. The first is answered right, the second
# wrong; F10 then ends the run without the report, which would have set the overall result.
cat > walk.txt <<'KEYS'
Right "4" Ctrl+End Space PgDn
Right "3" Ctrl+End Space
F10
shot after
KEYS
QX_KEYS=walk.txt QX_EVENTS=walk.log "$build/qxtut" demo more || fail "demo ended with $?"
logged 'text 1 1 \x0A\x0A\x0A          Demo: reads and runs p.pas and s.pas\x0A\x0A' walk.log
logged 'text 10 1 \x0A\x0A\x0A          Wait...' walk.log
! grep -q '^box' walk.log || fail "a message box: $(grep '^box' walk.log)"
! grep -qx 'shot after' walk.log || fail "F10 did not end the demo at once"
[ "$(tail -n 1 walk.log)" = "exit 0" ] || fail "demo did not end with exit 0"
[ "$(field count)" = 3 ] || fail "problem count $(field count)"
[ "$(stat -c %s tutorial.fil)" = $((4 * 6049)) ] || fail "state file of $(stat -c %s tutorial.fil) bytes"
[ "$(field minutes)/$(field student)/$(field id)/$(field calculator)$(field grapher)$(field help)" = \
  "60/DEMO/000000000/YYY" ] || fail "demo header: $(field minutes)/$(field student)/$(field id)"
[ "$(od -An -t d2 -N2 tutorial.fil | tr -d ' ')" = 1 ] || fail "no demo mark at offset 0"
[ "$(dd if=tutorial.fil bs=1 skip=158 count=4 2>/dev/null)" = DEMO ] || fail "no DEMO text at offset 158"
[ "$(field result)" = 0 ] || fail "a report ran: result $(field result)"
[ "$(field problem.1.tries)/$(field problem.1.score)" = 1/100 ] || fail "first problem graded $(field problem.1.score)"
[ "$(field problem.2.tries)/$(field problem.2.score)" = 1/0 ] || fail "second problem graded $(field problem.2.score)"
[ "$(field problem.3.tries)/$(field problem.3.score)/$(field problem.3.key)" = 0/117/12 ] ||
    fail "third problem $(field problem.3.tries)/$(field problem.3.score)/$(field problem.3.key)"
[ "$("$build/qxtool" show | grep -c '^record\..\.text1=')" = 3 ] || fail "not three problem texts"
[ "$("$build/qxtool" show | sed -n 's/^record\..\.text1=//p' | sort -u | wc -l)" = 3 ] ||
    fail "the instances are not all different"

# "demo" alone makes two problems; each EJECT writes one more record before the run's own.
cat > p.pas <<'PAS'
procedure two_parts;
begin
  text1 := 'First part.';
  answer := '1';
  type := 'R';
  part := 'A';
  key := 7;
  eject;
  text1 := 'Second part.';
  part := 'B'
end;
PAS
: > none.txt
QX_KEYS=none.txt "$build/qxtut" demo || fail "EJECT demo ended with $?"
[ "$(field count)" = 4 ] || fail "EJECT demo count $(field count)"
[ "$(field problem.1.part)$(field problem.2.part)$(field problem.3.part)$(field problem.4.part)" = ABAB ] ||
    fail "EJECT demo parts"

# A state file that cannot be created; the demo files missing: "p.pas" at the start, "s.pas"
# only at the first check.
failed() {  # KEYS MESSAGE
    set +e
    QX_KEYS=$1 QX_EVENTS=failed.log "$build/qxtut" demo >/dev/null 2>&1; code=$?
    set -e
    [ "$code" = 1 ] || fail "exit $code for: $2"
    logged "box $2" failed.log
    rm failed.log
}
mv tutorial.fil kept.fil
mkdir tutorial.fil
failed none.txt 'Could not open  tutorial.fil.'
rmdir tutorial.fil
mv kept.fil tutorial.fil
printf 'Right "1" Ctrl+End\n' > check.txt
rm s.pas
failed check.txt 'The file  s.pas  is not in this directory or is unreadable.'
rm p.pas
failed none.txt 'The file  p.pas  is not in this directory or is unreadable.'
echo ok
