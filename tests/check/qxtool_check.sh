#!/bin/bash
# qxtool check: the fixture course passes, and each copy of it with one fault planted names
# that fault at its course line (as grep patterns over the finding) and exits with 1 (with 0
# for a warning). Then the
# bundled course, a stale or missing index, --problem, and the usage errors.
source "$QX_SOURCE/tests/script_env.bash"
qxtool="$build/qxtool"
base=$(<"$source/tests/check/fixtures/planted.txt")
failures=0
check() { "$qxtool" check "$@" --seeds 5 --jobs 2; }

cp "$source/tests/check/fixtures/planted.txt" base.txt
"$qxtool" index base.txt
out=$(check base.txt) || fail "the fixture course does not pass: $out"
[ "$out" = "checked 4 problems, 2 tutorials, 5 seeds, 40 answer tests: 0 errors, 0 warnings" ] || fail "summary: $out"

nl=$'\n'
# name | text replaced | replacement | the finding (a grep pattern)
cases=(
  "untitled|Planted faults${nl}*|Planted faults|^course.txt:1: error: the title block is never closed"
  "no blank line|(2 3) 4${nl}${nl}#problem 1|(2 3) 4${nl}#problem 1|^course.txt:8: error: the tutorial list does not end with a blank line"
  "no tutorials|First${nl}1 2${nl}Second${nl}(2 3) 4${nl}||^course.txt:4: error: the tutorial list is empty"
  "unclosed group|(2 3) 4|(2 3 4|^course.txt:7: error: the group opened at column 1 is never closed"
  "too many records|(2 3) 4${nl}|(2 3) 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4${nl}|^course.txt:7: error: tutorial \"Second\" can make 37 problem records; at most 35 fit"
  "too long a selection|(2 3) 4${nl}|(2 3) 4 $(printf '1 %.0s' {1..90})${nl}|^course.txt:7: error: the selection is longer than 179 characters"
  "stray bracket|1 2|1 2)|^course.txt:5: error: \")\" at column 4 closes no group"
  "letter in a selection|1 2|1 b2|^course.txt:5: error: the selection holds \"b\""
  "missing problem|1 2|1 2 8|^course.txt:5: error: tutorial \"First\" selects problem 8, which the course does not have"
  "marker without a number|#problem 2|#problem|^course.txt:33: error: malformed marker \"#problem\""
  "indented marker|#problem 3| #problem 3|^course.txt:43: error: \" #problem 3\" is read as part of the text above it, not as a marker: a marker line starts with \"#problem\" in its first column"
  "misspelt marker|#problem 3|#problme 3|^course.txt:43: error: \"#problme 3\" is read as part of the text above it, not as a marker: did you mean \"#problem\"?"
  "marker in capitals|#grade 4|#Grade 4|^course.txt:68: error: \"#Grade 4\" is read as part of the text above it"
  "problem without routine|#problem 3|#problem 5|^course.txt:43: error: problem 5 has no grading routine"
  "compile error|  a := randint(2, 9);|  a := randint(2, 9;|^course.txt:13: error: problem 1 does not compile:"
  "misspelt built-in|  a := randint(2, 9);|  a := randnit(2, 9);|^randint? 'randnit' is not a known routine$"
  "missing semicolon|  prompt ::= 'x = ';|  prompt ::= 'x = '|^course.txt:15: error: problem 1 does not compile:"
  "routine compile error|  buff2 := response;|  buff2 := response +;|^course.txt:25: error: grading routine 1 does not compile:"
  "unknown type|type := 'M'|type := 'Q'|^course.txt:49: error: problem 3, seed 1: problem 3 sets the unknown type \"Q\""
  "no type|  type := 'R';${nl}  key := 2|  key := 2|^course.txt:33: error: problem 2, seed 1: problem 2 sets no type"
  "no key|  type := 'R';${nl}  key := 2|  type := 'R'|^course.txt:33: error: problem 2, seed 1: problem 2 sets no key"
  "key without routine|key := 2|key := 9|^course.txt:41: error: problem 2, seed 1: problem 2 sets key 9, but the course has no grading routine 9"
  "another problem's key|key := 3|key := 4|^course.txt:50: warning: problem 3, seed 1: problem 3 sets key 4, so grading routine 4 grades it"
  "unknown escape|'Double \$'|'Double \\frac{\$'|^course.txt:38: error: problem 2, seed 1: Line 38: Unknown escape sequence"
  "unmatched brace|'Double \$'|'Double {\$'|^course.txt:38: error: problem 2, seed 1: Line 38: Unmatched {"
  "markup in a branch no seed runs|  if rs or ru then result := 'F'|  if rs or ru then begin result := 'F'; if r > 1.0e30 then message ::= 'If \$x-a=0\$ then' end|^course.txt:29: error: grading routine 1: Line 29: Improper characters between"
  "unclosed group no seed reaches|key := 2|key := 2; if b = 0 then text2 ::= 'Half of {\$b\$'|^course.txt:41: error: problem 2: Line 41: Unmatched {"
  "undrawable text no seed reaches|key := 2|key := 2; if b = 0 then help ::= '\\int{\\int{x dx} dy}'|^course.txt:41: error: problem 2: help holds a structure that cannot be drawn"
  "markup stored as it stands|answer := st(2 * b);|answer := st(2 * b); if b > 9 then help := 'see \$b\$';|^course.txt:39: warning: problem 2: help := stores 'see \\\$b\\\$' as it stands, so the student sees its markup; store it with ::="
  "text that hides the answer line|  prompt ::= 'x = ';|  text2 ::= '$(printf 'row\\cr %.0s' {1..22})';${nl}  prompt ::= 'x = ';|^course.txt:15: error: problem 1, seed 1: the texts text1 to text2 leave the answer line and prompt no room: they end on row 45 of the problem window, which shows 43 rows"
  "candidate that runs off the window|text3 ::= '\$4\$';|text3 ::= '$(printf 'row\\cr %.0s' {1..22})';|^course.txt:47: error: problem 3, seed 1: text3 reaches row 46 of the problem window, which shows 43 rows"
  "title line that wraps|Planted faults|Planted faults, a title line much longer than the seventy-six characters that fit${nl}and one more|^course.txt:2: error: title line 1 needs rows 8 to 10, and the next line is drawn over it from row 10"
  "title block over the banner|Planted faults|Planted faults$(printf '\nline %.0s' {1..20})|^course.txt:22: error: title line 21 reaches row 48 of the title screen, where the banner stands: the block has room for 20 lines"
  "undrawable structure|'Double \$' + st(b) + '\$.'|'Double \\int{\\int{x dx} dy}' + st(b)|^course.txt:38: error: problem 2, seed 1: text1 holds a structure that cannot be drawn"
  "undrawable message|then result := 'T' else result := 'F'|then result := 'T' else result := 'F';${nl}  message ::= '\\int{\\int{x dx} dy}'|^course.txt:68: error: problem 4, seed 1: grading routine 4: message holds a structure that cannot be drawn"
  "division by zero|answer := st(2 * b)|answer := st(2 div (b - b))|^course.txt:39: error: problem 2, seed 1: Division by zero (div) in line 39"
  "integer that wraps|answer := st(2 * b)|answer := st(2 * b + round(40000.0))|^course.txt:39: error: problem 2, seed 1: an integer result in line 39 does not fit in -32768..32767 and wrapped"
  "loop for ever|b := randint(1, 5);|b := 1; while b > 0 do b := 1;|^course.txt:37: error: problem 2, seed 1: The loop in line 37 ran past the step budget"
  "costly loop|b := randint(1, 5);|b := 1; text5 := 'sin(x)*x*x+2*x+1+sin(x)*x*x+2*x+1+sin(x)*x*x+2*x+1+sin(x)*x*x+2*x+1'; while sameexpres(text5, text5) do b := 1;|^course.txt:37: error: problem 2, seed 1: The algorithm ran past the time budget of five seconds of processor time in line 37"
  "routine loops|  buff2 := response;|  repeat buff2 := response until false;|^course.txt:25: error: problem 1, seed 1: grading routine 1, given .*: The loop in line 25 ran past"
  "no answer|  answer := st(2 * b);${nl}||^course.txt:33: error: problem 2, seed 1: problem 2 sets no answer"
  "own answer wrong|answer := st(a + 1)|answer := st(a + 1) + 'x'|^course.txt:16: error: problem 1, seed 1: its own answer \"x = .*x\" is graded \"F\""
  "anything right|  else result := 'F'${nl}end;|  else result := 'T'${nl}end;|^course.txt:33: error: problem 2, seed 1: a wrong answer (the answer plus 1"
  "choice names nothing|answer := '2'|answer := '7'|^course.txt:48: error: problem 3, seed 1: a multiple choice answer is one digit 1 to 5"
  "equal candidates|text6 ::= '\$9\$'|text6 ::= '\$3\$'|^course.txt:47: error: problem 3, seed 1: text2 and text6 are the same candidate \"3\""
  "empty candidate|text6 ::= '\$9\$';||^course.txt:43: error: problem 3, seed 1: text6 is empty"
  "second part without key|  key := 4;${nl}  eject;|  eject;${nl}  key := 4;|^course.txt:52: error: problem 4, seed 1: part 1: problem 4 sets no key"
  "second part's type|  type := 'R'${nl}end;|  type := 'Z'${nl}end;|^course.txt:66: error: problem 4, seed 1: part 2: problem 4 sets the unknown type \"Z\""
  "second part's answer|answer := st(c + 2)|answer := st(c + 2) + '!'|^course.txt:65: error: problem 4, seed 1: part 2: its own answer \"[0-9]*!\" is graded \"F\""
  "eject in a comment|  answer := st(c - 1);${nl}  type := 'R';|  answer := st(c - 1); { eject: type := 'Q' }${nl}  type := 'Q';|^course.txt:60: error: problem 4, seed 1: part 1: problem 4 sets the unknown type \"Q\""
  "wrong answer test|expect(st(a), 'F')|expect(st(a), 'T')|^course.txt:15: error: problem 1, seed 1: \"[0-9]*\" is graded F, expected T$"
  "wrong slip test|expect('4', 'F')|expect('4', '5')|^course.txt:48: error: problem 3, seed 1: \"4\" is graded F, expected 5$"
  "a part's answer test|expect(st(c + 2), 'T')|expect(st(c + 2), 'F')|^course.txt:63: error: problem 4, seed 1: part 2: \"[0-9]*\" is graded T, expected F$"
  "no grade in a test|expect('4', 'F')|expect('4', 'x')|^course.txt:48: error: problem 3, seed 1: expect names the grade \"x\"; a grade is 'T', 'F' or a digit$"
  "second part's key|  type := 'R'${nl}end;|  type := 'R';${nl}  key := 9${nl}end;|^course.txt:67: error: problem 4, seed 1: part 2: problem 4 sets key 9"
)
for entry in "${cases[@]}"; do
    # The fields may hold line ends, so they are taken apart by hand.
    name=${entry%%|*}; rest=${entry#*|}; from=${rest%%|*}; rest=${rest#*|}; to=${rest%%|*}; want=${rest#*|}
    [[ "$base" == *"$from"* ]] || { echo "FAIL $name: the fixture has no \"$from\""; failures=$((failures + 1)); continue; }
    printf '%s\n' "${base/"$from"/"$to"}" >course.txt
    # The planted copies have no index beside them: the check makes its own.
    code=0
    out=$(check course.txt) || code=$?
    # Errors exit with 1; a warning alone does not fail the check.
    [[ "$want" == *": warning: "* ]] && wanted_code=0 || wanted_code=1
    if [ $code -ne $wanted_code ] || ! grep -q -- "$want" <<<"$out"; then
        echo "FAIL $name (exit $code):"; echo "$out"; failures=$((failures + 1))
    fi
done

# The bundled course passes with the default seeds.
cp "$source/courses/zedevur.txt" .
"$qxtool" index zedevur.txt
out=$("$qxtool" check zedevur.txt --jobs 2) || fail "the bundled course: $out"
grep -q '^checked [0-9]* problems, [0-9]* tutorials, 100 seeds, [0-9]* answer tests: 0 errors, 0 warnings$' <<<"$out" || fail "bundled summary: $out"

# An index made before the course changed is a warning; none at all is no finding, since the
# check makes its own in memory.
"$qxtool" index base.txt
printf '%s\n' "${base/First/First tutorial}" >base.txt
out=$(check base.txt) || fail "a stale index fails the check: $out"
grep -q '^base.txt:1: warning: the index base.inx does not match the course, .*: run qxtool index base.txt before the tutor uses it$' <<<"$out" ||
    fail "stale index: $out"
rm base.inx
out=$(check base.txt) || fail "a missing index fails the check: $out"
[ "$out" = "checked 4 problems, 2 tutorials, 5 seeds, 40 answer tests: 0 errors, 0 warnings" ] || fail "missing index: $out"
[ ! -e base.inx ] || fail "the check wrote an index"

# --problem checks one problem; the tutorials are still read.
printf '%s\n' "${base/key := 2/key := 9}" >one.txt
"$qxtool" index one.txt
out=$(check one.txt --problem 1) || fail "--problem 1 sees problem 2's fault: $out"
[ "$(tail -1 <<<"$out")" = "checked 1 problems, 2 tutorials, 5 seeds, 15 answer tests: 0 errors, 0 warnings" ] || fail "--problem: $out"
out=$(check one.txt --problem 7) && fail "--problem 7 passes"
grep -q '^one.txt:1: error: the course has no problem 7$' <<<"$out" || fail "--problem 7: $out"

# A grading routine that does not compile is one finding, not one per problem it grades, and
# --problem reports it for any problem it grades.
printf '%s\n' "${base/  buff2 := response;/  buff2 := response +;}" >routine.txt
"$qxtool" index routine.txt
out=$(check routine.txt) && fail "a broken routine passes"
[ "$(tail -1 <<<"$out")" = "checked 4 problems, 2 tutorials, 5 seeds, 15 answer tests: 1 errors, 0 warnings" ] || fail "broken routine: $out"
out=$(check routine.txt --problem 2) && fail "--problem 2 passes with its routine broken"
grep -q '^routine.txt:25: error: grading routine 1 does not compile:$' <<<"$out" || fail "--problem 2: $out"

# Usage errors exit with 2; no progress bar when stderr is not a terminal.
for bad in "" "base.txt --seeds" "base.txt --seeds 0" "base.txt --jobs x" "base.txt --frobnicate" "a.txt b.txt"; do
    # shellcheck disable=SC2086
    code=0
    "$qxtool" check $bad >/dev/null 2>&1 || code=$?
    [ $code -eq 2 ] || fail "\"check $bad\" exits with $code"
done
"$qxtool" check zedevur.txt --seeds 2 2>err.txt >/dev/null
[ ! -s err.txt ] || fail "stderr not empty without a terminal: $(cat err.txt)"
# On a terminal (script gives the run one) the bar counts the problems up to the last.
bar=$(script -qec "'$qxtool' check zedevur.txt --seeds 2 --jobs 2 >/dev/null" /dev/null | tr '\r' '\n')
n=$(grep -c '^#problem' zedevur.txt)
grep -q "^\[#*\.*\] 1/$n problems\$" <<<"$bar" && grep -q "^\[#\{40\}\] $n/$n problems\$" <<<"$bar" ||
    fail "no progress bar on a terminal: $bar"

[ $failures -eq 0 ] || fail "$failures planted faults not found"
