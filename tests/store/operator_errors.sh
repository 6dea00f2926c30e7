#!/usr/bin/env bash
# The operator's commands refuse what they cannot do with a message that names the fault, and
# change nothing: mktest's bad names, IDs, minutes and permissions, a roster's bad rows, a
# test already there, a course that fails to build; extend's bad minutes; collect --dry-run;
# and the roster formats that are taken.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000
cp "$source/tests/store/fixtures/class_course.txt" course.txt
"$build/qxtool" index course.txt
long=$(printf 'x%.0s' $(seq 80))

snapshot() { find . ! -name err.txt | sort; find . -type f ! -name err.txt -exec cksum {} + | sort; }
# refused CODE MESSAGE ARGS...: the command ends with CODE, says MESSAGE on stderr, and the
# folder is as it was.
refused() {
  local code=$1 message=$2; shift 2
  local before; before=$(snapshot)
  set +e
  "$build/qxtool" "$@" 2>err.txt >/dev/null; local got=$?
  set -e
  [ "$got" = "$code" ] || fail "$* ended with $got, not $code: $(cat err.txt)"
  grep -qF -- "$message" err.txt || fail "$*: said $(cat err.txt), not $message"
  [ "$(snapshot)" = "$before" ] || fail "$* changed the folder"
}
refused 1 'The ID "12a" is not 1 to 9 digits.' mktest course.txt '1 2' --student Ada --id 12a --minutes 30
refused 1 'The ID "1234567890" is not 1 to 9 digits.' mktest course.txt '1 2' --student Ada --id 1234567890 --minutes 30
refused 1 "The student's name is longer than 79 characters." mktest course.txt '1 2' --student "$long" --id 1 --minutes 30
refused 1 'The class name is longer than 79 characters.' mktest course.txt '1 2' --student Ada --id 1 --minutes 30 --class "$long"
for minutes in 0 32768 -5 ten; do
  refused 1 "The minutes \"$minutes\" are not a whole number from 1 to 32767." \
    mktest course.txt '1 2' --student Ada --id 1 --minutes "$minutes"
done
refused 1 '--deny takes help, calculator and grapher, not "printer".' \
  mktest course.txt '1 2' --student Ada --id 1 --minutes 30 --deny help,printer
refused 2 'usage: qxtool mktest' mktest course.txt '1 2' --id 1 --minutes 30
refused 2 'usage: qxtool mktest' mktest course.txt '1 2' --roster r.csv --minutes 30
refused 2 'usage: qxtool mktest' mktest course.txt '1 2' --student Ada --id 1 --minutes 30 --colour red
refused 1 'The index file: missing.inx, could not be found.' mktest missing.txt '1' --student Ada --id 1 --minutes 30 -o t.fil
# A problem that is not in the course fails the build: nothing is left behind.
refused 1 '' mktest course.txt '1 9' --student Ada --id 1 --minutes 30 -o t.fil

# A test already made is never written over.
"$build/qxtool" mktest course.txt '1 2' --student Ada --id 1 --minutes 30 -o made.fil
refused 1 'There is a file at made.fil already' mktest course.txt '1 2' --student Bea --id 2 --minutes 30 -o made.fil

# A roster's bad row is refused with its line, before any test is written.
roster_refused() {  # MESSAGE ROSTER-TEXT
  printf '%b' "$2" > roster.csv
  refused 1 "$1" mktest course.txt '1 2' --roster roster.csv --minutes 30 -o class
}
roster_refused 'roster.csv:3: the ID "4x" is not 1 to 9 digits.' 'id,student\n1,Ada\n4x,Bea\n'
roster_refused 'roster.csv:4: the ID 1 is given twice.' 'id,student\n1,Ada\n\n1,Bea\n'
roster_refused "roster.csv:2: the student's name is empty." 'id,student\n1,\n'
roster_refused 'roster.csv:3: the minutes "0" are not a whole number from 1 to 32767.' 'student,minutes,id\nAda,,1\nBea,0,2\n'
roster_refused 'roster.csv:1: the header line must name the columns id and student.' 'id,name\n1,Ada\n'
roster_refused 'roster.csv:2: a quote is never closed.' 'id,student\n1,"Ada\n2,Bea\n'
roster_refused "roster.csv:3: the student's name holds a character the tutor cannot show." 'id,student\n1,Ada\n2,\xe6\x9d\x8e Wei\n'
refused 1 'The class name holds a character the tutor cannot show.' \
  mktest course.txt '1 2' --student Ada --id 1 --minutes 30 --class 'Class \x01'
mkdir -p class/2 && touch class/2/tutorial.fil
roster_refused 'roster.csv:3: there is a file at class/2/tutorial.fil already' 'id,student\n1,Ada\n2,Bea\n'

# A roster's folder that is a file is refused by name, and nothing is written.
printf 'id,student\n1,Ada\n' > roster.csv
touch afile
refused 1 'afile is not a folder.' mktest course.txt '1 2' --roster roster.csv --minutes 30 -o afile

# extend: minutes out of range and a file that is no test file.
refused 1 'The minutes "0" are not a whole number from 1 to 32767.' extend made.fil --minutes 0
refused 1 'nothing.fil: cannot be opened.' extend nothing.fil --minutes 5
"$build/qxtool" extend made.fil --minutes 32737 >/dev/null
refused 1 'more than 32767' extend made.fil --minutes 1

# collect --dry-run lists the tests and marks none.
"$build/qxtool" collect made.fil --dry-run > dry.csv
grep -q '^made.fil,1,Ada,course,1 2,' dry.csv || fail "dry run: $(cat dry.csv)"
[ "$("$build/qxtool" show made.fil | sed -n 's/^mark=//p')" = 0 ] || fail "a dry run marked the test"
refused 1 'nowhere: no such file or folder.' collect nowhere

# A test named twice (a folder and a file in it) is one row, and marked collected once.
mkdir twice && cp made.fil twice/tutorial.fil
"$build/qxtool" collect --all twice ./twice/tutorial.fil twice/../twice/tutorial.fil > twice.csv ||
  fail "a test named twice: exit code"
[ "$(grep -c '^[^f]' twice.csv)" = 1 ] || fail "a test named twice: $(cat twice.csv)"
[ "$("$build/qxtool" show twice/tutorial.fil | sed -n 's/^mark=//p')" = 1 ] || fail "a test named twice was not marked"

# A tutorial's state file is no test: extend refuses it and collect names it, skips it and
# leaves it unmarked.
mkdir tutorial && (cd tutorial && "$build/qxtool" prepare ../course.txt '1 2')
refused 1 'tutorial/tutorial.fil: a tutorial, not a test; it has no time limit to extend.' \
  extend tutorial/tutorial.fil --minutes 5
refused 0 'tutorial/tutorial.fil: a tutorial, not a test; skipped.' collect tutorial

# A roster as spreadsheets write it: a byte order mark, CRLF line ends, column names in any
# case and any order, a column the command does not use, quoted names with commas and doubled
# quotes, a blank line, accented letters in UTF-8 (written as their plain letters, which the
# tutor can show). The names come back quoted the same way in the collected CSV.
printf '\xef\xbb\xbfEmail,Student,ID\r\nada@school,"Lovelace, Ada",1\r\n\r\nbea@school,"Bea ""B"" Smith",22\r\nzoe@school,Zo\xc3\xab \xc3\x9cnal-Stra\xc3\x9fe,3\r\n' > roster.csv
"$build/qxtool" mktest course.txt '1' --roster roster.csv --minutes 10 -o formats
"$build/qxtool" collect formats --dry-run > formats.csv
for line in 'formats/1/tutorial.fil,1,"Lovelace, Ada",course,1,' 'formats/22/tutorial.fil,22,"Bea ""B"" Smith",course,1,' \
  'formats/3/tutorial.fil,3,Zoe Unal-Strasse,course,1,'; do
  grep -qF "$line" formats.csv || fail "roster formats: $(cat formats.csv)"
done
echo ok
