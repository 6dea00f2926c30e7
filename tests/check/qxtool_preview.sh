#!/bin/bash
# qxtool preview draws a problem's screen, its math help and its solution after a wrong second
# try exactly as the tutor draws them for the same clock: the tutor walks a tutorial prepared
# with that clock to the same three screens, and the pictures are the same. Then its errors.
source "$QX_SOURCE/tests/script_env.bash"
qxtool="$build/qxtool"
export QX_CLOCK=1700000042
cp "$source/fonts/tutorial.fon" "$source/tests/check/fixtures/preview.txt" .

"$qxtool" preview preview.txt 1 --seed "$QX_CLOCK" -o previews || fail "preview exits with $?"
for shot in problem help solution; do [ -s "previews/$shot.png" ] || fail "no $shot.png"; done

"$qxtool" index preview.txt
"$qxtool" prepare preview.txt 1
cat >walk.txt <<'KEYS'
Enter                         # title screen
Enter                         # Previous Tutorial: the one just prepared
shot problem
F1 shot help Esc
Right "99" Ctrl+End Space      # a first wrong try
Backspace "8" Ctrl+End         # and a second one: the solution is shown
shot solution
KEYS
QX_KEYS=walk.txt QX_SHOTS=tutor "$build/qxtut" /preview || fail "the tutor's walk ends with $?"
for shot in problem help solution; do
    cmp -s "previews/$shot.png" "tutor/$shot.png" || fail "$shot.png differs from the tutor's screen"
done

# A choice problem opens at the candidate the tutor shows first.
"$qxtool" preview preview.txt 2 --seed "$QX_CLOCK" -o choice || fail "the choice preview exits with $?"
"$qxtool" prepare preview.txt 2
printf 'Enter\nEnter\nshot problem\n' >walk.txt
QX_KEYS=walk.txt QX_SHOTS=choice-tutor "$build/qxtut" /preview || fail "the tutor's choice walk ends with $?"
cmp -s choice/problem.png choice-tutor/problem.png || fail "the choice preview opens at another candidate"

# Another seed draws another instance; the index beside the course is not needed.
rm preview.inx
"$qxtool" preview preview.txt 1 --seed 5 -o other || fail "seed 5 exits with $?"
! cmp -s previews/problem.png other/problem.png || fail "seeds 5 and $QX_CLOCK draw the same problem"

# A problem the course lacks, an algorithm that fails, and usage errors.
code=0; "$qxtool" preview preview.txt 4 -o none 2>err.txt || code=$?
[ $code -eq 1 ] && grep -qx 'Problem 4 could not be found in the index.' err.txt || fail "problem 4: $code $(cat err.txt)"
sed 's/answer := st(a + 1);/answer := st(a div (a - a));/' preview.txt >broken.txt
code=0; "$qxtool" preview broken.txt 1 -o none 2>err.txt || code=$?
[ $code -eq 1 ] && grep -q '^Division by zero (div) in line 14\. (In problem add_one)\.$' err.txt ||
    fail "broken algorithm: $code $(cat err.txt)"
for bad in "preview.txt" "preview.txt 1" "preview.txt x -o d" "preview.txt 1 --seed -3 -o d" "preview.txt 1 2 -o d"; do
    code=0
    # shellcheck disable=SC2086
    "$qxtool" preview $bad >/dev/null 2>&1 || code=$?
    [ $code -eq 2 ] || fail "\"preview $bad\" exits with $code"
done
echo ok
