#!/usr/bin/env bash
# The tutor itself killed (SIGKILL) at random moments of a scripted tutorial and of a scripted
# test: every time, the state file left is whole, its header agrees with its records (a problem
# has tries exactly when its record holds a graded answer), and the tutor resumes from it; the
# temporary a killed save left is gone after the resumed run's first save.
# QX_KILL_RUNS sets how many runs of each are killed.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000
runs=${QX_KILL_RUNS:-15}

cp "$source/fonts/tutorial.fon" .
cp "$source/tests/shell/fixtures/loop_course.txt" .
"$build/qxtool" index loop_course.txt

# Tries in the header against the graded answer in each record, as qxtool show prints them.
agrees() {
    "$build/qxtool" show > shown.txt 2>&1 || fail "the state file left does not read: $(cat shown.txt)"
    count=$(sed -n 's/^count=//p' shown.txt)
    for k in $(seq 1 "$count"); do
        tries=$(sed -n "s/^problem\.$k\.tries=//p" shown.txt)
        graded=0
        if grep -q "^record\.$k\.old_response=" shown.txt && ! grep -qx "record\.$k\.result=U" shown.txt; then graded=1; fi
        [ $((tries > 0)) = "$graded" ] || fail "problem $k: tries $tries, graded answer $graded"
    done
}

# kill_runs WORDS KEYS RESUME: the uninterrupted run is timed, then runs are killed within it.
kill_runs() {
    local words=$1 keys=$2 resume=$3
    cp start.fil tutorial.fil
    local begin=$(date +%s%N)
    QX_KEYS=$keys "$build/qxtut" $words >/dev/null 2>&1 || fail "$words: the uninterrupted run failed"
    local span=$((($(date +%s%N) - begin) / 1000))
    agrees
    for i in $(seq 1 "$runs"); do
        cp start.fil tutorial.fil
        local after=$(((RANDOM * 32768 + RANDOM) % (span * 5 / 4 + 1)))
        QX_KEYS=$keys "$build/qxtut" $words >/dev/null 2>&1 &
        local pid=$!
        sleep "$(printf '%d.%06d' $((after / 1000000)) $((after % 1000000)))"
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        agrees
        rm -f resumed.log
        QX_KEYS=$resume QX_EVENTS=resumed.log "$build/qxtut" $words >/dev/null 2>&1 ||
            fail "$words: no resume after a kill at $after us: $(grep '^box' resumed.log)"
        [ -z "$(find . -maxdepth 1 -name 'tutorial.fil.new*')" ] || fail "$words: left $(ls tutorial.fil.new*)"
    done
}

# A tutorial prepared before; the run prepares another over it and works through it.
"$build/qxtool" prepare loop_course.txt 3 --name Earlier
cp tutorial.fil start.fil
cat > tutorial.txt <<'KEYS'
Enter Down Enter
"nnny" Space PgDn
"yy" Ctrl+End Space "ynyny" Ctrl+End Space PgDn
Right "5" Ctrl+End Space Backspace "7" Ctrl+End Space PgUp PgUp
F10 Space F10
KEYS
printf 'Enter Enter\n' > resume_tutorial.txt
kill_runs /loop_course tutorial.txt resume_tutorial.txt

# A test made out to a student, sat with its clock running.
"$build/qxtool" prepare loop_course.txt "3 1" --name "Class 7B"
python3 - <<'PY'
import struct
data = bytearray(open("tutorial.fil", "rb").read())
struct.pack_into("<h", data, 2, 30)
struct.pack_into("<h", data, 12, 0)
data[164:174] = b"12345    \0"
open("tutorial.fil", "wb").write(data)
PY
cp tutorial.fil start.fil
cat > test.txt <<'KEYS'
"12345" Enter
Right "5" Ctrl+End Space Backspace "7" Ctrl+End Space wait 70 PgDn
"nnny" Space wait 70 PgUp
KEYS
printf '"12345" Enter PgDn\n' > resume_test.txt
kill_runs "test /loop_course" test.txt resume_test.txt
echo ok
