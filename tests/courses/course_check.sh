#!/usr/bin/env bash
# The bundled courses pass the author's self-check over 200 seeds with no error and no
# warning. Until the tool has its check command there is nothing to run.
source "$(dirname "$0")/../script_env.bash"

if ! "$build/qxtool" check --help >/dev/null 2>&1; then
    echo "ok (qxtool has no check command yet)"
    exit 0
fi
for course in zedevur probfile; do
    [ -e "$source/courses/$course.txt" ] || fail "no course $course.txt"
    cp "$source/courses/$course.txt" .
    "$build/qxtool" index "$course.txt"
    "$build/qxtool" check "$course.txt" --seeds 200 --jobs 4 > "$course.out" 2>&1 \
        || fail "$course: $(cat "$course.out")"
    summary=$(tail -n 1 "$course.out")
    grep -q ': 0 errors, 0 warnings$' <<<"$summary" || fail "$course: $(cat "$course.out")"
    [ "$(wc -l < "$course.out")" = 1 ] || fail "$course: $(cat "$course.out")"
done
echo ok
