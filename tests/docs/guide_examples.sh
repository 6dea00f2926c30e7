#!/usr/bin/env bash
# The author's guide says what is true and leaves nothing out: every built-in routine of the
# language has its row, whose example gives the value the guide gives; every named markup escape
# is shown; every algorithm it shows compiles and runs; every course it shows passes qxtool check;
# the walk-through's commands run as written and leave what it says they leave.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1766400000
python3 "$source/tests/docs/guide_examples.py" "$source/docs/authoring.md" "$source/src/lang/builtin_table.cpp" \
  "$source/src/mathtext/markup_escapes.cpp" "$work"
[ ! -s missing.txt ] || fail "the guide does not show $(cat missing.txt)"
failures=0
while IFS=$'\t' read -r kind name file expected; do
  case $kind in
    builtin | algorithm)
      if ! "$build/qxtool" run "$file" > out.txt 2> err.txt; then
        echo "FAIL: $name: $(cat err.txt)"; failures=$((failures + 1)); continue
      fi
      if [ -n "$expected" ]; then
        got=$(sed -n 's/^text1=//p' out.txt)
        [ "=$got" = "$expected" ] || { echo "FAIL: $name gives \"$got\", the guide says \"${expected#=}\""; failures=$((failures + 1)); }
      fi ;;
    course)
      "$build/qxtool" index "$file" > err.txt 2>&1 || { echo "FAIL: $name: $(cat err.txt)"; failures=$((failures + 1)); continue; }
      "$build/qxtool" check "$file" --seeds 20 --jobs 2 > out.txt 2>&1 \
        || { echo "FAIL: $name: $(cat out.txt)"; failures=$((failures + 1)); } ;;
  esac
done < checks.txt
[ "$failures" = 0 ] || fail "$failures examples of the guide are wrong"

# The walk-through, in a folder holding its course and the font, with the tools on the path.
cp "$source/fonts/tutorial.fon" walk/
(cd walk && PATH="$build:$PATH" bash walkthrough.sh > walk.log 2>&1) || fail "the walk-through fails: $(cat walk/walk.log)"
for file in first.inx shots/problem.png shots/help.png shots/solution.png sheet/index.html \
    shots/question.png shots/first_try.png; do
  [ -s "walk/$file" ] || fail "the walk-through leaves no $file"
done
grep -q 'first.txt: 0 errors\|: 0 errors, 0 warnings' walk/walk.log || fail "the walk-through's check is not clean: $(cat walk/walk.log)"
cmp -s walk/shots/question.png walk/shots/first_try.png && fail "the wrong answer changed nothing on the screen"
echo ok
