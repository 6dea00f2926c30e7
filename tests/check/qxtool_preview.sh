#!/bin/bash
# qxtool preview draws a problem's screen, its math help and its solution after a wrong second
# try exactly as the tutor draws them for the same clock: the tutor walks a tutorial prepared
# with that clock to the same three screens, and the pictures are the same. Then the parts of a
# multi-part problem, the contact sheet of a whole course, and its errors.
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

# A problem in two parts: each part's screens in its own folder, headed with the number the
# tutor gives it in the first tutorial that selects it (after problem 1: 2 and 3). The tutor,
# walking that tutorial, draws part A's screen the same (its texts draw no random numbers).
cat >parts.txt <<'COURSE'
*
Parts
*
Two problems
1 2

#problem 1
procedure first;
begin text1 ::= 'First.'; answer := '1'; type := 'R'; key := 1 end;
#grade 1 2
procedure grade_it;
begin if answeronly(response) = answer then result := 'T' else result := 'F' end;
#problem 2
procedure in_two_parts;
begin
  text1 ::= 'Part A: one.'; answer := '1'; part := 'A'; type := 'R'; key := 1;
  eject;
  text1 ::= 'Part B: two.'; answer := '2'; part := 'B'
end;
COURSE
"$qxtool" preview parts.txt 2 -o parts || fail "the two-part preview exits with $?"
for part in part1 part2; do
    for shot in problem help solution; do [ -s "parts/$part/$shot.png" ] || fail "no $part/$shot.png"; done
done
[ ! -e parts/problem.png ] || fail "a two-part problem also wrote DIR/problem.png"
"$qxtool" index parts.txt
"$qxtool" prepare parts.txt "1 2"
printf 'Enter\nEnter\nPgDn\nshot part1\n' >walk.txt
QX_KEYS=walk.txt QX_SHOTS=parts-tutor "$build/qxtut" /parts || fail "the tutor's parts walk ends with $?"
cmp -s parts/part1/problem.png parts-tutor/part1.png || fail "part A is not drawn as the tutor draws it"
! cmp -s parts/part1/problem.png parts/part2/problem.png || fail "both parts draw the same screen"

# The contact sheet: every problem at three seeds, each screen in the page; a problem with a
# markup error shows the message instead, and the check's finding beside it.
sed "s/text1 ::= 'First.'/text1 ::= 'First \$x+\$.'/" parts.txt >sheet.txt
"$qxtool" preview sheet.txt --all -o sheet || fail "preview --all exits with $?"
[ -s sheet/index.html ] || fail "no contact sheet"
for seed in 1 2 3; do
    for image in 2/seed$seed/part1/problem.png 2/seed$seed/part2/solution.png; do
        [ -s "sheet/$image" ] || fail "no $image"
        grep -q "src=\"$image\"" sheet/index.html || fail "the sheet does not show $image"
    done
done
row1=$(sed -n '/<tr id="p1">/,/<\/tr>/p' sheet/index.html)
grep -q '<tr id="p1"><th>1</th><td>7</td>' <<<"$row1" || fail "problem 1's row lacks its number and line"
grep -q 'class="error">.*Improper characters' <<<"$row1" || fail "problem 1's row lacks its message: $row1"
grep -q '<li class="error">sheet.txt:9: error: ' <<<"$row1" || fail "problem 1's row lacks its finding: $row1"

# A problem the course lacks, an algorithm that fails, and usage errors.
code=0; "$qxtool" preview preview.txt 4 -o none 2>err.txt || code=$?
[ $code -eq 1 ] && grep -qx 'Problem 4 could not be found in the index.' err.txt || fail "problem 4: $code $(cat err.txt)"
sed 's/answer := st(a + 1);/answer := st(a div (a - a));/' preview.txt >broken.txt
code=0; "$qxtool" preview broken.txt 1 -o none 2>err.txt || code=$?
[ $code -eq 1 ] && grep -q '^Division by zero (div) in line 14\. (In problem add_one)\.$' err.txt ||
    fail "broken algorithm: $code $(cat err.txt)"
for bad in "preview.txt" "preview.txt 1" "preview.txt x -o d" "preview.txt 1 --seed -3 -o d" "preview.txt 1 2 -o d" \
    "preview.txt --all" "preview.txt 1 --all -o d"; do
    code=0
    # shellcheck disable=SC2086
    "$qxtool" preview $bad >/dev/null 2>&1 || code=$?
    [ $code -eq 2 ] || fail "\"preview $bad\" exits with $code"
done
echo ok
