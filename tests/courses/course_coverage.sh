#!/usr/bin/env bash
# The bundled course is a worked example of the whole language: every problem type, a
# multi-part problem, every comparison built-in, every markup structure, drawings in at least
# six problem texts, solutions in steps and math help all occur in it.
source "$(dirname "$0")/../script_env.bash"

course="$source/courses/zedevur.txt"
missing=""
# what | an extended grep pattern that finds it in the course
uses=(
  "free response|type := 'R'"
  "multiple choice M|type := 'M'"
  "multiple choice N|type := 'N'"
  "selective choice|type := 'S'"
  "multi-part problem|^ *eject;"
  "eq|[^a-z_]eq\\("
  "equals|equals\\("
  "equalr|equalr\\("
  "equali|equali\\("
  "sameconstants|sameconstants\\("
  "sameexpres|sameexpres\\("
  "samelinequat|samelinequat\\("
  "sameinequal|sameinequal\\("
  "sameintervals|sameintervals\\("
  "isreduced|isreduced\\("
  "samelinearsys|samelinearsys\\("
  "samepoints|samepoints\\("
  "samefactors|samefactors\\("
  "samematrix|samematrix\\("
  "samedintegrals|samedintegrals\\("
  "cleanc|cleanc\\("
  "fraction|\\\\over |\\]/\\["
  "radical|\\\\sqrt\\{|\\\\\\{"
  "power|\\^\\{"
  "index|_\\{"
  "matrix|\\\\matrix\\{"
  "system|chr\\(14\\) \\+ '\\\\matrix"
  "integral with limits|\\\\int\\^\\{"
  "evaluation bar|\\\\vert\\^"
  "limit|\\\\lim\\{"
  "red|\\\\red\\{"
  "green|\\\\green\\{"
  "blue|\\\\blue\\{"
  "Greek letter|\\\\(alpha|theta)"
  "protected region|\\\\protect\\{"
  "solution in steps|solution3 ::="
  "math help|help ::="
  "partial credit|result := '5'"
)
for use in "${uses[@]}"; do
    grep -Eq -- "${use#*|}" "$course" || missing="$missing ${use%%|*};"
done
[ -z "$missing" ] || fail "the course does not use:$missing"
drawings=$(grep -c "chr(127) + '[0-9]" "$course")
[ "$drawings" -ge 6 ] || fail "only $drawings problem texts hold a drawing"
echo ok
