#!/usr/bin/env bash
# qxtool's command line: --help and --version, each command's usage on --help, an unknown
# command named, malformed selections, bindings and state files refused with a message, and
# memory running out reported as a fatal error, and check working on with fewer threads.
source "$(dirname "$0")/../script_env.bash"
qxtool=$build/qxtool
commands="index compile run prepare show render formula check preview mktest extend collect reopen"

# expect CODE OUT-PATTERN ERR-PATTERN ARGS...: the exit code, and a line of stdout and of
# stderr matching each pattern (an empty pattern: that stream is empty). With grep=-F the
# patterns are plain texts.
grep=-E
expect() {
  local code=$1 out=$2 err=$3; shift 3
  set +e
  "$qxtool" "$@" >out.txt 2>err.txt; local got=$?
  set -e
  [ "$got" = "$code" ] || fail "qxtool $*: exit $got, not $code: $(cat err.txt)"
  if [ -z "$out" ]; then [ ! -s out.txt ] || fail "qxtool $*: printed $(cat out.txt)"
  else grep -q $grep -- "$out" out.txt || fail "qxtool $*: stdout $(cat out.txt), not /$out/"; fi
  if [ -z "$err" ]; then [ ! -s err.txt ] || fail "qxtool $*: said $(cat err.txt)"
  else grep -q $grep -- "$err" err.txt || fail "qxtool $*: stderr $(cat err.txt), not /$err/"; fi
}

expect 0 '^qxtool [0-9]+\.[0-9]+\.[0-9]+$' '' --version
"$build/qxtut" --version | grep -qxE 'qxtut [0-9]+\.[0-9]+\.[0-9]+' || fail "qxtut --version"
expect 0 '^usage: qxtool COMMAND' '' --help
expect 2 '' '^usage: qxtool COMMAND'
expect 2 '' '^qxtool: unknown command "frobnicate"' frobnicate
expect 2 '' '^qxtool: unknown command "-v"' -v

# The general usage lists every command with every option its parser takes; each command's
# --help starts with its usage, anywhere among its words, and does nothing else.
"$qxtool" --help > general.txt
for option in --set --name --markup --font --bind --seeds --problem --jobs --seed --student --id \
              --roster --minutes --class --deny --reopen --csv --db --dry-run --again --record --all --report ' -o '; do
  grep -qF -- "$option" general.txt || fail "the general usage lacks $option"
done
for command in $commands; do
  grep -q "^  qxtool $command " general.txt || fail "the general usage lacks $command"
  expect 0 "^usage: qxtool $command" '' "$command" --help
  expect 0 "^usage: qxtool $command" '' "$command" somefile --help
done
[ -z "$(ls -A | grep -v -e out.txt -e err.txt -e general.txt)" ] || fail "--help wrote files: $(ls)"

# Malformed selections are refused, and no tutorial.fil is written.
grep=-F
cp "$source/courses/zedevur.txt" course.txt
"$qxtool" index course.txt
while IFS='|' read -r spec message; do
  expect 1 '' "The selection \"$spec\" is refused: $message" prepare course.txt "$spec"
  [ ! -e tutorial.fil ] || fail "prepare '$spec' wrote tutorial.fil"
  expect 1 '' "The selection \"$spec\" is refused: $message" mktest course.txt "$spec" --student Ada --id 1 --minutes 5
done <<'CASES'
1 (2 3|the group opened at column 3 is never closed
1 2) 3|")" at column 4 closes no group
(1 (2 3)|a group opens at column 4 inside the group opened at column 1
1 () 2|the group at column 3 is empty
1;2|the selection holds ";" at column 2
1-3|the selection holds "-" at column 2
99999|the number 99999 in the selection is larger than 32767
CASES
expect 1 '' 'The specification is longer than 255 characters.' prepare course.txt "$(printf '1 %.0s' $(seq 130))"
expect 0 '' '' prepare course.txt '1, (2 3)'

# Bindings: each item a letter, "=" and a number.
grep=-E
expect 0 '^value=7$' '' formula 'x+y' --bind ' x = 3 , Y=+4 '
expect 0 '^value=3000$' '' formula 'x' --bind 'x=3e3'
grep=-F
while IFS='|' read -r binding message; do
  expect 1 '' "The binding \"$binding\" is refused: $message" formula x --bind "$binding"
done <<'CASES'
x|"x" is not a letter, "=" and a number
x=|"x=" does not give x a number
x=1,|"" is not a letter, "=" and a number
xy=2|"xy=2" is not a letter, "=" and a number
x=2a|"x=2a" does not give x a number
x=1,X=2|the variable x is bound twice
3=1|"3=1" is not a letter, "=" and a number
CASES

# show refuses what is not a state file.
grep=-E
printf 'not a state file\n' > notes.txt
expect 1 '' '^notes.txt is not a state file.$' show notes.txt
expect 1 '' '^course.txt is not a state file.$' show course.txt
head -c 6049 /dev/zero > zeros.fil
expect 0 '^count=0$' '' show zeros.fil

# Memory running out is a fatal error with its message, not an abort. (The sanitizers reserve
# more address space than such a limit allows, so only the plain build is tried.)
if ! grep -q libasan <<<"$(ldd "$qxtool")"; then
  # A course within the size index reads (64 MB), in less memory than it takes to hold.
  truncate -s 60M big.txt
  set +e
  (ulimit -v 80000; "$qxtool" index big.txt) >out.txt 2>err.txt; code=$?
  set -e
  [ "$code" = 1 ] && [ "$(cat err.txt)" = "Out of memory." ] || fail "out of memory: exit $code, $(cat err.txt)"
  # Too little room for the stacks of eight threads: check works on the threads it could start
  # and reports on every problem (what little memory the threads leave may be a finding).
  cp "$source/courses/zedevur.txt" .
  "$qxtool" index zedevur.txt
  set +e
  (ulimit -v 30000; "$qxtool" check zedevur.txt --jobs 8 --seeds 1) >out.txt 2>err.txt; code=$?
  set -e
  [ "$code" -le 1 ] && grep -q '^checked 83 problems, ' out.txt || fail "check with few threads: exit $code, $(cat out.txt err.txt)"
fi
echo ok
