#!/usr/bin/env bash
# Links planted in a folder a student hands in, at every name a writer writes (the state file,
# its temporaries, the index, the CSV, the gradebook, a roster's folders), never make a writer
# write anywhere but its own file: the tutor, extend, collect, index, prepare and mktest each
# refuse a link at their target, naming it, and a link at a temporary's name is never followed.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000

mkdir disk
cp "$source/fonts/tutorial.fon" disk/
cp "$source/tests/store/fixtures/class_course.txt" disk/probfile.txt
"$build/qxtool" index disk/probfile.txt
export QXTEST=$work/disk
printf 'id,student\n1,Ada\n2,Bea\n' > roster.csv
"$build/qxtool" mktest disk/probfile.txt "1 2" --roster roster.csv --minutes 30 -o class

# The teacher's own files, which a link may point at: a test kept aside, notes, a gradebook.
mkdir teacher
cp class/1/tutorial.fil teacher/master.fil
echo 'the teacher notes' > teacher/notes.txt
cp class/2/tutorial.fil spare.fil && "$build/qxtool" collect spare.fil --db teacher/grades.db > /dev/null
"$build/qxtool" collect class/2 --dry-run > teacher/grades.csv
teacher_files() { find teacher -type f -exec cksum {} + | sort; }
before=$(teacher_files)
unchanged() { [ "$(teacher_files)" = "$before" ] || fail "$1 wrote a file of the teacher's"; }
# expect CODE MESSAGE COMMAND...: the command ends with CODE and says MESSAGE on stderr.
expect() {
  local code=$1 message=$2; shift 2
  set +e
  "$@" > out.txt 2> err.txt; local got=$?
  set -e
  [ "$got" = "$code" ] || fail "$* ended with $got, not $code: $(cat err.txt)"
  grep -qF -- "$message" err.txt || fail "$*: said $(cat err.txt), not $message"
}

# Links at the temporaries' names: the fixed names of earlier versions and names of the
# pattern the writers draw theirs from. The tutor sits the test, extend gives it time and
# collect marks it, and none of them writes through one.
for name in tutorial.fil.new tutorial.fil.part tutorial.fil.new-000000000000 tutorial.fil.new-ffffffffffff; do
  ln -s ../../teacher/notes.txt "class/1/$name"
done
printf '%s\n' '"1" Enter' 'Right "5" Ctrl+End Space' PgDn > sit.keys
(cd class/1 && QX_KEYS=$work/sit.keys QX_EVENTS=$work/sit.log "$build/qxtut" test > /dev/null 2>&1) ||
  fail "the sitting: $(grep '^box' sit.log)"
"$build/qxtool" extend class/1/tutorial.fil --minutes 5 > /dev/null
ln -s ../teacher/grades.csv grades.csv.new
"$build/qxtool" collect class/1 --all --csv grades.csv > /dev/null
[ "$("$build/qxtool" show class/1/tutorial.fil | sed -n 's/^mark=//p')" = 1 ] || fail "class/1 was not collected"
unchanged "a writer with links at its temporaries"

# A state file that is a link, to a test kept aside or to a file of the teacher's: the tutor,
# extend and collect refuse it by name, and prepare does not write through it.
for target in ../../teacher/master.fil ../../teacher/notes.txt; do
  rm class/2/tutorial.fil && ln -s "$target" class/2/tutorial.fil
  printf '"2" Enter\nF10 Space\n' > link.keys
  (cd class/2 && QX_KEYS=$work/link.keys QX_EVENTS=$work/link.log "$build/qxtut" test > /dev/null 2>&1) &&
    fail "the tutor sat a linked test"
  grep -qF 'The tutorial file tutorial.fil is a symbolic link;' link.log || fail "tutor: $(cat link.log)"
  expect 1 "class/2/tutorial.fil: a symbolic link; a test's own file is never written through one." \
    "$build/qxtool" extend class/2/tutorial.fil --minutes 5
  expect 1 'class/2/tutorial.fil: a symbolic link; skipped.' "$build/qxtool" collect class --db grades.db
  expect 1 'class/2/tutorial.fil: a symbolic link; skipped.' "$build/qxtool" collect class/2/tutorial.fil
  (cd class/2 && "$build/qxtool" prepare ../../disk/probfile.txt 1 2> "$work/err.txt") && fail "prepare wrote through a link"
  grep -qx 'Cannot open tutorial.fil.' err.txt || fail "prepare: $(cat err.txt)"
  unchanged "a writer given a linked state file"
done

# The index, the CSV and the gradebook as links; a link in place of a roster's folder or test.
ln -s ../teacher/notes.txt disk/linked.inx && cp disk/probfile.txt disk/linked.txt
expect 1 'disk/linked.inx: a symbolic link' "$build/qxtool" index disk/linked.txt
ln -s ../teacher/notes.txt disk/probfile.inx.new
"$build/qxtool" index disk/probfile.txt
ln -s teacher/grades.csv linked.csv && ln -s teacher/grades.db linked.db
expect 1 'linked.csv: a symbolic link' "$build/qxtool" collect class/1 --again --csv linked.csv
expect 1 'linked.db: a symbolic link' "$build/qxtool" collect class/1 --again --db linked.db
mkdir made && ln -s ../teacher made/3 && ln -s ../teacher/made.fil made.fil
printf 'id,student\n3,Cy\n' > roster3.csv
expect 1 'made/3 is a symbolic link' "$build/qxtool" mktest disk/probfile.txt 1 --roster roster3.csv --minutes 5 -o made
expect 1 'There is a file at made.fil already' \
  "$build/qxtool" mktest disk/probfile.txt 1 --student Cy --id 3 --minutes 5 -o made.fil
ln -s teacher fresh.new-000000000000
"$build/qxtool" mktest disk/probfile.txt 1 --roster roster3.csv --minutes 5 -o fresh
[ -f fresh/3/tutorial.fil ] && [ -L fresh.new-000000000000 ] || fail "a roster beside a planted link"
unchanged "index, collect or mktest given links"
[ ! -e teacher/made.fil ] || fail "mktest wrote through a link"
echo ok
