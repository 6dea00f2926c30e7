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
echo ok
