#!/usr/bin/env bash
# Remakes the seed inputs of the fuzz corpora (tests/fuzz/corpus/TARGET/seed_*) from the
# bundled course, the test fixtures and the key scripts of the whole-program tests, with the
# programs of a build folder, and the dictionaries of the languages (tests/fuzz/dict/) from the
# tables of the sources:   bash tests/fuzz/make_seeds.bash build
# Inputs that a fuzzing run found and that were kept are the corpus's other files; they are
# left alone. Hand-written seeds are named hand_*.
set -euo pipefail
build=$(cd "${1:?usage: make_seeds.bash BUILD}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
corpus=$here/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

courses=("$source"/courses/*.txt "$source"/tests/*/fixtures/*course*.txt "$source"/tests/store/fixtures/builder.txt)
for target in compiler interpreter course_indexer index_reader state_file key_script font_file selection \
              formula equivalence markup render session; do
    mkdir -p "$corpus/$target"
    rm -f "$corpus/$target"/seed_*
done

# Every marker's text of every course: the algorithms and the grading routines.
for course in "${courses[@]}"; do
    name=$(basename "$course" .txt)
    cp "$course" "$corpus/course_indexer/seed_$name.txt"
    awk -v out="$work/$name" '
        /^#(problem|grade) / { file = out "_" $1 "_" $2 ".pas"; sub("#", "", file); next }
        /^#end/ { file = ""; next }
        file != "" { print > file }' "$course"
    # The tutorial list: pairs of lines after the title block between the two "*" lines.
    awk -v out="$corpus/selection/seed_$name" '
        /^\*/ { stars++; next }
        stars == 2 && (/^$/ || /^#/ || /^ /) { exit }
        stars == 2 { if (++n % 2 == 0) { printf "%s", $0 > (out "_" n / 2) } }' "$course"
done
# Once, for the compiler: the interpreter reads the compiler's corpus too, and both read the
# language fixtures where they stand (tests/fuzz/seed_places.txt).
for algorithm in "$work"/*.pas; do
    cp "$algorithm" "$corpus/compiler/seed_$(basename "$algorithm")"
done

# The bundled course's index and a tutorial prepared from it.
cp "$source/courses/zedevur.txt" "$work/"
(cd "$work" && "$build/qxtool" index zedevur.txt && QX_CLOCK=1700000000 "$build/qxtool" prepare zedevur.txt "4 7 1 5 11 12")
cp "$work/zedevur.inx" "$corpus/index_reader/seed_zedevur.inx"
cp "$work/tutorial.fil" "$corpus/state_file/seed_zedevur.fil"
cp "$source/fonts/tutorial.fon" "$corpus/font_file/seed_tutorial.fon"

# The key scripts of the whole-program tests.
n=0
for script in "$source"/tests/*/*.sh; do
    awk "/<<'KEYS'/ { keep = 1; next } /^KEYS\$/ { keep = 0 } keep" "$script" > "$work/keys"
    [ -s "$work/keys" ] || continue
    n=$((n + 1))
    cp "$work/keys" "$corpus/key_script/seed_$(basename "$script" .sh).keys"
done

# Formulas of the formula tool's test: the formula, a zero byte, the binding.
n=0
awk "/<<'CASES'/ { keep = 1; next } /^CASES\$/ { keep = 0 } keep" "$source/tests/expr/qxtool_formula.sh" |
while IFS=';' read -r formula binding rest; do
    n=$((n + 1))
    { printf '%b' "$formula"; printf '\0%s' "$binding"; } > "$corpus/formula/seed_$n"
    printf '%b' "$formula" > "$corpus/render/seed_formula_$n"
done

# The gallery of drawings: math texts as problems show them.
grep -v '^#' "$source/tests/mathtext/gallery.txt" | while read -r name text; do
    printf '%b' "${text//%/%%}" > "$corpus/render/seed_$name"
done

# The markup of every store assignment of the course: the first quoted text of each "::=".
n=0
grep -h "::=" "${courses[@]}" | sed -n "s/^[^']*'\(\([^']\|''\)*\)'.*/\1/p" | while IFS= read -r markup; do
    n=$((n + 1))
    { printf '\001'; printf '%s' "${markup//\'\'/\'}"; } > "$corpus/markup/seed_$n"
done
# The equivalence tests: the test's number (its position in the target's table), the two texts.
n=0
while IFS=';' read -r test first second; do
    n=$((n + 1))
    { printf "\\x$(printf %02x "$test")"; printf '%b' "$first"; printf '\0'; printf '%b' "$second"; } \
        > "$corpus/equivalence/seed_$n"
done <<'CASES'
0;x\x1e2\x1f-1;(x-1)(x+1)
0;\x1d\xdb1\xdd/\xdbx\xdd;x\x1e-1\x1f
1;\xba\x811\x0dx\x1e2\x1fdx\x0d0\x82;\x1d\xdb1\xdd/\xdb3\xdd
2;(x-1)(x+1);(2x+2)(x-1)
3;2x+y=1;4x+2y=2
4;x+y=1,x-y=3;2x=4\x0dy=-1
5;1, 2, 3;3,2,1
6;(1,2);(1, 2)
7;[\x811\x092\x0d3\x094\x82];[\x811\x092\x0d3\x094\x82]
8;(0,1] U [2,3);[2,3) U (0,1]
9;x<3;(-~,3)
10;\x1d\xdbx+1\xdd/\xdbx\x1e2\x1f-1\xdd;
11;x = \x1d\xdb5\xdd/\xdb2\xdd;
CASES
# A seed that repeats another of its corpus adds nothing.
for target_corpus in "$corpus"/*/; do
    md5sum "$target_corpus"seed_* 2>/dev/null | sort | awk 'seen[$1]++ { print $2 }' | xargs -r rm -f
done

# Dictionaries, one entry a line as the fuzzing engine reads them.
dict=$here/dict
mkdir -p "$dict"
quoted() { sed -n "$1" "$2" | grep -o '"[^"]*"' | grep -v '^"<' | sort -u; }
{
    quoted '/kTerminalNames = {/,/^};/p' "$source/src/lang/terminals.cpp"
    quoted '/kStoreVariables = {{/,/^}};/p' "$source/src/lang/variable_store.cpp"
    printf '"%s"\n' ':=' '::=' "'" "''" '{' '}' '$' '$$' 'begin' 'end' 'end;' '(*' '*)'
} > "$dict/algorithm.dict"
{
    sed -n '/kEscapeTable\[\] = {/,/^};/p' "$source/src/mathtext/markup_escapes.cpp" |
        grep -o '{"[a-z][^"]*"' | sed 's/{"\(.*\)"/"\\\\\1"/'
    printf '"%s"\n' '$' '$$' '{' '}' '^' '_' '&' '\\{' '\\}' '\\$' '\\a:2' '\\\\'
} > "$dict/markup.dict"
{
    grep -o 'MT_[A-Z_]* = 0x[0-9A-F][0-9A-F]' "$source/src/mathtext/codes.h" | sed 's/.*0x\(..\)$/"\\x\1"/' | sort -u
    # The structures, as the parser and the layout meet them.
    printf '"%s"\n' '\x1d\xdb' '\xdd/\xdb' '\xdd' '@\xfb' '\xfd' '\x1e' '\x1f' '\x81' '\x09' '\x0d' '\x82' \
        '\x83x\xf00\x84' '\xba\x81' '\x7f400,300,240,0;' 'sin(' 'ln(' 'x=' '1.5' '1e300'
} > "$dict/mathtext.dict"
{
    sed -n 's/.*NamedKey{"\([^"]*\)".*/" \1 "/p' "$source/src/platform/key_codes.cpp"
    for n in 1 2 3 4 5 6 7 8 9 10; do printf '" F%s "\n" Shift+F%s "\n' "$n" "$n"; done
    for c in A E F L P R Z Home End Up Down; do printf '" Ctrl+%s "\n' "$c"; done
    for c in P X 1 2 3; do printf '" Alt+%s "\n' "$c"; done
    printf '"%s"\n' ' shot s ' ' wait 1 ' ' wait 90m ' ' key:' '\"' '#test\x0a' '#master\x0a' ' \"12345\" '
} > "$dict/keys.dict"
echo "seeds remade in $corpus"
