#!/usr/bin/env bash
# Every writer of the operator's tool fails with a message and exit 1 when its write fails (a
# file-size limit, a full device, a gradebook that cannot be written), and leaves what was
# there: the index, prepare, mktest (one test or a roster's batch, which leaves nothing and can
# be run again), extend, and collect, which then keeps the old CSV and marks nothing.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000

cp "$source/tests/store/fixtures/class_course.txt" course.txt
"$build/qxtool" index course.txt
printf 'id,student\n1,Ada\n2,Bea\n3,Cy\n' > roster.csv
"$build/qxtool" mktest course.txt "1 2" --roster roster.csv --minutes 30 -o class
"$build/qxtool" collect class/3 --all --csv grades.csv --db grades.db > /dev/null
cp grades.csv old.csv

snapshot() { find . -path ./err.txt -prune -o -print | sort; find . -type f ! -name err.txt -exec cksum {} + | sort; }
marks() { for id in 1 2 3; do "$build/qxtool" show "class/$id/tutorial.fil" | sed -n 's/^mark=//p'; done | paste -sd/; }
# failed LIMIT MESSAGE COMMAND...: under a file-size limit of LIMIT blocks ("-" for none), the
# command ends with 1, says MESSAGE on stderr, and the folder is as it was.
failed() {
  local limit=$1 message=$2; shift 2
  local before; before=$(snapshot)
  set +e
  # The messages go down a pipe, which the limit does not bound.
  (if [ "$limit" != - ]; then ulimit -f "$limit"; fi; exec "$@") 2>&1 > /dev/null | cat > err.txt
  local got=${PIPESTATUS[0]}
  set -e
  [ "$got" = 1 ] || fail "$* ended with $got: $(cat err.txt)"
  grep -qF -- "$message" err.txt || fail "$*: said $(cat err.txt), not $message"
  [ "$(snapshot)" = "$before" ] || fail "$* changed the folder: $(diff <(echo "$before") <(snapshot))"
}

# A file-size limit is a failed write with its reason, never a silent stop.
failed 0 'course.inx: cannot be written' "$build/qxtool" index course.txt
failed 0 'Error saving the tutorial file: File too large.' "$build/qxtool" extend class/1/tutorial.fil --minutes 5
failed 0 'Error saving the tutorial file: File too large.' \
  "$build/qxtool" mktest course.txt 1 --student Dee --id 4 --minutes 5 -o dee.fil
failed 0 'Error saving the tutorial file: File too large.' \
  "$build/qxtool" mktest course.txt 1 --roster roster.csv --minutes 5 -o new_class
"$build/qxtool" mktest course.txt 1 --roster roster.csv --minutes 5 -o new_class
[ "$(find new_class -name tutorial.fil | wc -l)" = 3 ] || fail "the roster's batch run again: $(find new_class)"
rm -r new_class
(cd class && failed 0 'Error saving the tutorial file: File too large.' "$build/qxtool" prepare ../course.txt 1)

# collect: a CSV that cannot be written, a gradebook that cannot, and a full stdout each keep
# the old CSV and the gradebook as they were, and mark nothing.
failed 0 'grades.csv: cannot be written: File too large; nothing is marked collected.' \
  "$build/qxtool" collect class --csv grades.csv --db grades.db
printf 'not a database, but the teacher notes' > notes.db
failed - 'notes.db: file is not a database' "$build/qxtool" collect class --csv grades.csv --db notes.db
failed - 'qxtool: the standard output cannot be written: No space left on device.' \
  sh -c "exec '$build/qxtool' collect class > /dev/full"
failed - 'grades.db: not a CSV that collect wrote; it is not written over.' "$build/qxtool" collect class --csv grades.db
[ "$(marks)" = 0/0/1 ] && cmp -s old.csv grades.csv || fail "a failed collect marked a test or changed the CSV"
"$build/qxtool" collect class --all --csv grades.csv --db grades.db
[ "$(marks)" = 1/1/1 ] && [ "$(grep -c '^class/' grades.csv)" = 2 ] || fail "collect after the failures: $(cat grades.csv)"

# Every command's output is checked: a full stdout is exit 1, not a success.
for command in "show class/1/tutorial.fil" "formula x+1" "check course.txt --seeds 1" --help; do
  failed - 'the standard output cannot be written' sh -c "exec '$build/qxtool' $command > /dev/full"
done
echo ok
