#!/usr/bin/env bash
# qxtool prepare builds tutorial.fil as the menu would; qxtool show prints what it holds.
source "$(dirname "$0")/../script_env.bash"
export TZ=UTC
cp "$source/tests/store/fixtures/builder.txt" .
"$build/qxtool" index builder.txt
QX_CLOCK=1766400000 "$build/qxtool" prepare builder.txt '1 (2) 3' --name 'Two parts\x21'
"$build/qxtool" show > shown.txt
for line in minutes=100 mark=89 result=-1 id=000000000 'tutorial=Two parts!' 'spec=1 (2) 3' \
            calculator=Y help=Y 'date=December 22, 2025' count=4 \
            problem.2.score=117 problem.2.part=A problem.3.part=B problem.3.key=2 \
            'record.3.text1=second part' record.4.type=M; do
  grep -qxF "$line" shown.txt || fail "missing $line in: $(cat shown.txt)"
done
[ "$(grep -c '^problem\.[0-9]*\.tries=' shown.txt)" = 4 ] || fail "not four problems"

# A state file that is not there is an error of its own.
if "$build/qxtool" show nothing.fil 2>err.txt; then fail "show of a missing file succeeded"; fi
grep -qx 'Cannot open nothing.fil.' err.txt || fail "$(cat err.txt)"

# The fresh header is written as the menu writes it: a state file that cannot be created is
# "Cannot open PATH."; with an empty selection the file holds the header and no problems.
mkdir blocked && cd blocked && cp ../builder.txt ../builder.inx . && mkdir tutorial.fil
if "$build/qxtool" prepare builder.txt '1' 2>err.txt; then fail "prepare over a folder succeeded"; fi
grep -qx 'Cannot open tutorial.fil.' err.txt || fail "prepare: $(cat err.txt)"
cd ..
# A preparation that fails leaves the tutorial prepared before it byte for byte, and no
# temporary beside it.
cp tutorial.fil prepared.fil
if "$build/qxtool" prepare builder.txt '1 99' 2>err.txt; then fail "prepare with a missing problem succeeded"; fi
grep -qx 'Problem 99 could not be found in the index.' err.txt || fail "missing problem: $(cat err.txt)"
cmp -s prepared.fil tutorial.fil || fail "a failed preparation changed tutorial.fil"
[ -z "$(find . -maxdepth 1 -name 'tutorial.fil.new*')" ] || fail "a failed preparation left its temporary"
"$build/qxtool" prepare builder.txt ''
"$build/qxtool" show > empty.txt
grep -qx count=0 empty.txt || fail "empty selection: $(cat empty.txt)"
grep -q '^problem\.' empty.txt && fail "empty selection lists problems"
echo ok
