#!/usr/bin/env bash
# What the tutor does with files it cannot trust, as a student or operator meets it: a failed
# preparation keeps the earlier tutorial byte for byte, F10 at the page prompt saves the open
# problem, and a damaged state file, index or font file is refused with a message and exit 1,
# the state file left as it was.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000

cp "$source/fonts/tutorial.fon" .
cat > course.txt <<'COURSE'
*
Durability course
*
One long answer
1
Names a problem that is not there
1 99
 end of the list
#problem 1
procedure ask;
{ Its help is longer than the help window. }
var i: integer;
begin
  help := '';
  for i := 1 to 40 do
    help := help + 'Hint ' + st(i) + chr(13);
  text1 := 'Type anything.';
  prompt := '';
  answer := '7';
  type := 'R';
  key := 1
end;
#grade 1
procedure grade_long;
{ Half credit, with a message longer than the problem window. }
var i: integer;
begin
  result := '5';
  message := '';
  for i := 1 to 40 do
    message := message + 'Line ' + st(i) + chr(13)
end;
COURSE
"$build/qxtool" index course.txt
field() { "$build/qxtool" show | sed -n "s/^$1=//p"; }
run() {  # LOG KEYS: runs the tutor on the course, echoes the exit code
    set +e
    QX_KEYS=$2 QX_EVENTS=$1 "$build/qxtut" /course >/dev/null 2>&1
    echo $?
    set -e
}
logged() { grep -qxF "$1" "$2" || fail "not logged in $2: $1 (log: $(grep '^box' "$2"))"; }

# The long help stops at the page prompt; F10 there ends the run in order and saves the answer
# typed so far.
printf 'Enter Enter Right "42" F1 F10\n' > help.txt
[ "$(run help.log help.txt)" = 0 ] || fail "F10 at the page prompt of the help: exit code"
[ "$(field record.1.response)" = '\x8042' ] || fail "the typed answer was not saved: $(field record.1.response)"
rm tutorial.fil

# The long feedback stops at the page prompt; F10 there ends the run in order and saves what
# the check graded: the answer in the record, its try and score in the header.
printf 'Enter Enter Right "3" Ctrl+End F10\n' > paged.txt
[ "$(run paged.log paged.txt)" = 0 ] || fail "F10 at the page prompt: exit code"
! grep -q '^box' paged.log || fail "a message box: $(grep '^box' paged.log)"
[ "$(field problem.1.tries)/$(field problem.1.score)" = "1/50" ] || fail "grades: $(field problem.1.tries)/$(field problem.1.score)"
[ "$(field record.1.old_response)" = '\x803' ] || fail "the graded answer was not saved: $(field record.1.old_response)"
[ "$(field record.1.result)" = 5 ] || fail "the grading was not saved: $(field record.1.result)"
[ "$(field result)" = -1 ] || fail "F10 did not end at the page prompt: the report was shown"

# A preparation that fails leaves the earlier tutorial byte for byte, still offered first.
cp tutorial.fil earlier.fil
printf 'Enter Down Down Enter\n' > missing.txt
[ "$(run missing.log missing.txt)" = 1 ] || fail "a missing problem: exit code"
logged 'box Problem 99 could not be found in the index.' missing.log
cmp -s earlier.fil tutorial.fil || fail "a failed preparation changed tutorial.fil"
[ -z "$(find . -maxdepth 1 -name 'tutorial.fil.new*')" ] || fail "a failed preparation left its temporary"
printf 'Enter Enter\n' > resume.txt
[ "$(run resume.log resume.txt)" = 0 ] || fail "the earlier tutorial does not resume"
cmp -s earlier.fil tutorial.fil || fail "resuming changed tutorial.fil"

# A folder that cannot be written (the superuser writes every folder, so only others see it):
# the save is refused with the system's reason and the tutorial stays as it was.
if [ "$(id -u)" != 0 ]; then
    mkdir locked && cp earlier.fil course.txt course.inx tutorial.fon locked/ && mv locked/earlier.fil locked/tutorial.fil
    chmod a-w locked
    printf 'Enter Enter Right "5" Ctrl+End\n' > locked.txt
    set +e
    (cd locked && QX_KEYS=../locked.txt QX_EVENTS=../locked.log "$build/qxtut" /course >/dev/null 2>&1); code=$?
    set -e
    chmod u+w locked
    [ "$code" = 1 ] || fail "read-only folder: exit $code"
    logged 'box Error saving the tutorial file: Permission denied.\x0AThe work saved before is kept.' locked.log
    cmp -s earlier.fil locked/tutorial.fil || fail "read-only folder: the file was changed"
fi

# A state file cut short or replaced by another file: refused when it is resumed, and kept.
damaged() {  # HOW: the file is damaged by the command HOW
    cp earlier.fil tutorial.fil
    eval "$1"
    cp tutorial.fil damaged.fil
    [ "$(run damaged.log resume.txt)" = 1 ] || fail "$1: exit code"
    logged 'box The tutorial file tutorial.fil is damaged.' damaged.log
    cmp -s damaged.fil tutorial.fil || fail "$1: the file was changed"
}
damaged 'truncate -s 8000 tutorial.fil'
damaged 'truncate -s 6049 tutorial.fil'
damaged 'cp course.txt tutorial.fil'
damaged 'truncate -s 300000 tutorial.fil'
cp earlier.fil tutorial.fil

# An index cut short or replaced: refused at start.
cp course.inx whole.inx
for how in 'truncate -s 20 course.inx' 'head -c 28 tutorial.fon > course.inx'; do
    cp whole.inx course.inx
    eval "$how"
    [ "$(run index.log resume.txt)" = 1 ] || fail "$how: exit code"
    logged 'box The index file: course.inx, is damaged.' index.log
done
cp whole.inx course.inx

# A damaged font file is refused before any screen is drawn (every text would be blank).
cp tutorial.fon whole.fon
for how in 'truncate -s 1000 tutorial.fon' 'cp course.txt tutorial.fon'; do
    cp whole.fon tutorial.fon
    eval "$how"
    set +e
    out=$(QX_KEYS=resume.txt "$build/qxtut" /course 2>&1); code=$?
    set -e
    [ "$code" = 1 ] || fail "$how: exit $code"
    [ "$out" = "Font file tutorial.fon is damaged." ] || fail "$how said: $out"
done
cmp -s earlier.fil tutorial.fil || fail "the refused starts changed tutorial.fil"
echo ok
