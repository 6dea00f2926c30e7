#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build under both sanitizers, with no recovery, at most
# JOBS at a time:   bash tests/fuzz/run_fuzzers.bash BUILD SECONDS JOBS SOAK_RUNS
# Each target runs for SECONDS over its corpus (tests/fuzz/corpus/NAME and the places
# seed_places.txt names for it, read only; what it finds goes to BUILD/corpus/NAME) with its
# language's dictionary; the whole-session soak runs
# SOAK_RUNS key scripts instead, last, in JOBS workers. Prints each target's executions; any report, crash, leak or
# memory blow-up fails the run, its input kept as BUILD/artifacts/NAME-*. Paths are absolute:
# the session target changes its working folder.
set -uo pipefail
build=$(cd "${1:?usage: run_fuzzers.bash BUILD SECONDS JOBS SOAK_RUNS}" && pwd)
seconds=${2:?} jobs=${3:?} soak_runs=${4:?}
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QX_VIDEO=headless

dictionary_of() {
    case $1 in
        compiler | interpreter) echo algorithm ;;
        formula | equivalence | render) echo mathtext ;;
        markup) echo markup ;;
        key_script | session) echo keys ;;
    esac
}

options_of() {
    case $1 in
        # The soak: whole runs of the tutor, each a script of at most 127 random keys, in
        # parallel workers once every other target is done.
        session) echo "-runs=$soak_runs -fork=$jobs -max_len=128" ;;
        *) echo "-max_total_time=$seconds" ;;
    esac
}

# The places a target reads besides its own corpus, as absolute paths.
places_of() {
    local target places
    while read -r target places; do
        [ "$target" = "$1" ] || continue
        for place in $places; do echo "$source/$place"; done
    done < <(grep '^[a-z]' "$here/seed_places.txt")
}

run_target() {
    local name=$1 program=$build/fuzz/fuzz_$1 dict
    mkdir -p "$build/corpus/$name" "$build/artifacts"
    dict=$(dictionary_of "$name")
    # shellcheck disable=SC2046
    "$program" $(options_of "$name") -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        ${dict:+-dict=$here/dict/$dict.dict} -artifact_prefix="$build/artifacts/$name-" \
        "$build/corpus/$name" "$here/corpus/$name" $(places_of "$name") > "$build/logs/$name.log" 2>&1
    echo $? > "$build/logs/$name.rc"
}

# The executions a log reports: the final count of a finished run, or the last status line
# of one that stopped at a report.
executions_of() {
    local log=$1 done
    done=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -n 1)
    [ -n "$done" ] || done=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
    echo "${done:-0}"
}

mkdir -p "$build/logs"
targets=()
for program in "$build"/fuzz/fuzz_*; do targets+=("${program##*/fuzz_}"); done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz"; exit 1; }
for name in "${targets[@]}"; do
    [ "$name" = session ] && continue
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    run_target "$name" &
done
wait
[ -x "$build/fuzz/fuzz_session" ] && run_target session

failed=0
for name in "${targets[@]}"; do
    rc=$(cat "$build/logs/$name.rc")
    if [ "$rc" = 0 ]; then
        printf '%-16s %12s executions\n' "$name" "$(executions_of "$build/logs/$name.log")"
    else
        failed=1
        printf '%-16s FAILED (exit %s) after %s executions; log %s\n' "$name" "$rc" \
            "$(executions_of "$build/logs/$name.log")" "$build/logs/$name.log"
        grep -m 5 -E 'ERROR|SUMMARY|runtime error|Test unit written' "$build/logs/$name.log" | sed 's/^/    /'
    fi
done
exit $failed
