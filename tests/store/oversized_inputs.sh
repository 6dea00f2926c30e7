#!/usr/bin/env bash
# Every file read whole is refused, with a message naming it, when it is larger than its
# reader can use or is no regular file at all (/dev/zero would otherwise be read for ever):
# algorithms given to qxtool, courses, indexes, rosters, key scripts and the demo's algorithm. A file
# at the limit is still read, and a pipe in a file's place is refused, not waited on. Large files
# are sparse, so they take no room on the disk.
source "$(dirname "$0")/../script_env.bash"
export QX_CLOCK=1700000000
cp "$source/fonts/tutorial.fon" "$source/courses/zedevur.txt" .
"$build/qxtool" index zedevur.txt

sized() { rm -f "$1"; truncate -s "$2" "$1"; }  # NAME BYTES: a file of zero bytes
sized limit.pas 65535
sized big.pas 65536
sized big.txt $((64 * 1024 * 1024 + 1))
sized big.keys $((4 * 1024 * 1024 + 1))
sized big.csv $((4 * 1024 * 1024 + 1))

# A command, its exit code and the message it must print on stderr. Each run is given ten
# seconds: one that reads without bound fails by running out of them.
check() {  # EXPECTED_CODE MESSAGE COMMAND...
    local expected=$1 message=$2; shift 2
    set +e
    timeout 10 "$@" > out.txt 2> err.txt; code=$?
    set -e
    [ "$code" = "$expected" ] || fail "$*: exit $code, expected $expected; $(cat err.txt)"
    grep -qF -- "$message" err.txt || fail "$*: stderr $(cat err.txt), expected $message"
}
too_large() { echo "The file: $1, is too large (more than $2 bytes)."; }

check 1 "$(too_large big.pas 65535)" "$build/qxtool" compile big.pas
check 1 "$(too_large big.pas 65535)" "$build/qxtool" run big.pas
check 1 "The file: /dev/zero, is not a regular file." "$build/qxtool" compile /dev/zero
check 1 "The file: /dev/zero, is not a regular file." "$build/qxtool" run /dev/zero
check 1 "$(too_large big.txt 67108864)" "$build/qxtool" index big.txt
check 1 "The file: /dev/zero, is not a regular file." "$build/qxtool" index /dev/zero
check 1 "$(too_large big.txt 67108864)" "$build/qxtool" check big.txt
check 1 "$(too_large big.txt 67108864)" "$build/qxtool" preview big.txt 1 -o preview
check 1 "$(too_large big.csv 4194304)" "$build/qxtool" mktest zedevur.txt 1 --roster big.csv --minutes 10 -o tests
check 1 "The file: /dev/zero, is not a regular file." "$build/qxtool" mktest zedevur.txt 1 --roster /dev/zero --minutes 10 -o tests
# A text at the limit is read and compiled: its zero bytes are no algorithm.
set +e
"$build/qxtool" compile limit.pas 2> err.txt; code=$?
set -e
[ "$code" = 1 ] && ! grep -q 'too large' err.txt || fail "limit.pas: exit $code, $(cat err.txt)"

# The tutor: key scripts before it starts, an index and the demo's algorithm in a message box.
check 1 "$(too_large big.keys 4194304)" env QX_KEYS=big.keys "$build/qxtut" /zedevur
check 1 "The file: /dev/zero, is not a regular file." env QX_KEYS=/dev/zero "$build/qxtut" /zedevur
printf 'Enter Enter\n' > keys.txt
cp zedevur.inx good.inx
sized zedevur.inx $((65536 * 14 + 14))
QX_KEYS=keys.txt QX_EVENTS=index.log timeout 10 "$build/qxtut" /zedevur 2> err.txt && fail "an oversized index was read"
grep -qxF "box $(too_large zedevur.inx 917504)" index.log || fail "index: $(cat index.log)"
cp good.inx zedevur.inx
# The tutor reads the course by lines and offsets: a course they cannot reach the end of, and a
# device in its place, are refused at the title screen.
mv zedevur.txt good.txt
sized zedevur.txt $((4 * 1024 * 1024 * 1024))
QX_KEYS=keys.txt QX_EVENTS=course.log timeout 10 "$build/qxtut" /zedevur 2> err.txt && fail "an oversized course was read"
grep -qxF "box $(too_large zedevur.txt 4294967295)" course.log || fail "course: $(cat course.log)"
rm zedevur.txt && ln -s /dev/zero zedevur.txt
QX_KEYS=keys.txt QX_EVENTS=device.log timeout 10 "$build/qxtut" /zedevur 2> err.txt && fail "a device was read as the course"
grep -qxF "box The file: zedevur.txt, is not a regular file." device.log || fail "device: $(cat device.log)"
rm zedevur.txt && mv good.txt zedevur.txt
# A pipe in place of a file the tutor opens is refused, never waited on for a writer: the font,
# the state file, and a test's course. A state file behind a symlink loop is named by `show`.
mkfifo pipe
logged_box() {  # LOG MESSAGE: the run's message box
    grep -qxF "box $2" "$1" || grep -qxF "text 1 1 $2" "$1" || fail "$1: $(cat "$1")"
}
mv tutorial.fon font.good && ln -s pipe tutorial.fon
QX_KEYS=keys.txt QX_EVENTS=font.log timeout 10 "$build/qxtut" /zedevur 2> err.txt && fail "a pipe was read as the font"
logged_box font.log "Font file tutorial.fon is damaged."
rm tutorial.fon && mv font.good tutorial.fon
ln -s pipe tutorial.fil
QX_KEYS=keys.txt QX_EVENTS=state.log timeout 10 "$build/qxtut" /zedevur 2> err.txt && fail "a pipe was read as the state file"
logged_box state.log "The tutorial file tutorial.fil is damaged."
rm tutorial.fil && ln -s loop.fil loop.fil
check 1 "Cannot open loop.fil." "$build/qxtool" show loop.fil
for odd in pipe loop.fil; do check 1 "$odd: not a state file or folder." "$build/qxtool" collect "$odd"; done
cp zedevur.txt probfile.txt && "$build/qxtool" index probfile.txt
"$build/qxtool" mktest probfile.txt 1 --student Ann --id 12 --minutes 10
rm probfile.txt && ln -s pipe probfile.txt
QX_KEYS=keys.txt QX_EVENTS=test.log timeout 10 "$build/qxtut" test 2> err.txt && fail "a pipe was read as the test's course"
logged_box test.log "The file: probfile.txt, is not a regular file."
rm probfile.txt tutorial.fil
mkdir demo && cp tutorial.fon demo/ && cd demo
sized p.pas 65536
QX_KEYS=../keys.txt QX_EVENTS=demo.log timeout 10 "$build/qxtut" demo 2> err.txt && fail "an oversized p.pas was read"
grep -qxF "box $(too_large p.pas 65535)" demo.log || fail "demo: $(cat demo.log)"
echo ok
