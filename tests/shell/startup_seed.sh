#!/usr/bin/env bash
# The generator is seeded from the clock at start-up: a resumed tutorial whose first problem is
# a multiple choice opens at a candidate that changes with the clock of the start, and at the
# same one whenever the clock is the same.
source "$(dirname "$0")/../script_env.bash"

cp "$source/fonts/tutorial.fon" .
cp "$source/tests/shell/fixtures/loop_course.txt" probfile.txt
"$build/qxtool" index probfile.txt
"$build/qxtool" prepare probfile.txt "1"
cp tutorial.fil prepared.fil
cat > walk.txt <<'KEYS'
Enter                    # title screen
Enter                    # Previous Tutorial: the one prepared
"y"                      # the candidate shown first is the one chosen
F10
Space
KEYS
# The candidate a start at clock CLOCK opens the problem at.
first_candidate() {
    cp prepared.fil tutorial.fil
    QX_CLOCK=$1 QX_KEYS=walk.txt QX_EVENTS=walk.log "$build/qxtut" /probfile >/dev/null 2>&1 ||
        fail "the walk at clock $1 ended with $?"
    "$build/qxtool" show | sed -n 's/^record\.1\.response=//p'
}
seen=""
for clock in 1700000000 1700000001 1700000002 1700000003 1700000004 1700000005; do
    seen+=$(first_candidate $clock)
done
[ "$(grep -o . <<<"$seen" | sort -u | wc -l)" -ge 3 ] || fail "six starts open at the candidates $seen"
[ "$(first_candidate 1700000003)" = "${seen:3:1}" ] || fail "the same clock opens at another candidate"
echo ok
