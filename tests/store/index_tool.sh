#!/usr/bin/env bash
# qxtool index on the bundled course: sorted 14-byte records whose offsets and lengths cut out
# exactly the texts between the marker lines; a bad course writes no index.
source "$(dirname "$0")/../script_env.bash"
cp "$source/courses/zedevur.txt" .
"$build/qxtool" index zedevur.txt
python3 - <<'PY'
import re, struct
course = open("zedevur.txt", "rb").read()
index = open("zedevur.inx", "rb").read()
assert len(index) % 14 == 0 and len(index) > 0, len(index)
records = [struct.unpack("<IHIHh", index[i:i + 14]) for i in range(0, len(index), 14)]
numbers = [r[4] for r in records]
assert numbers == sorted(numbers), numbers
# The expected texts, found independently: every byte after a marker line up to the next
# marker line (or #end line, or the end of the file).
lines = course.split(b"\n")
starts, pos = [], 0
for line in lines:
    starts.append(pos)
    pos += len(line) + 1
texts = {}
markers = [i for i, l in enumerate(lines) if re.match(rb"#(problem|grade|end)(\s|$)", l)]
for k, i in enumerate(markers):
    begin = starts[i + 1] if i + 1 < len(lines) else len(course)
    end = starts[markers[k + 1]] if k + 1 < len(markers) else len(course)
    words = lines[i].split()
    for n in words[1:]:
        texts[(words[0], int(n))] = course[begin:end]
for off, length, goff, glength, number in records:
    assert course[off:off + length] == texts[(b"#problem", number)], number
    assert course[goff:goff + glength] == texts[(b"#grade", number)], number
assert set(n for (_, n) in texts) == set(numbers)
PY
printf '#problem 1\nx\n' > bad.txt
if "$build/qxtool" index bad.txt 2>err.txt; then echo "FAIL: bad course accepted"; exit 1; fi
grep -q 'line 1: problem 1 has no grading routine' err.txt || { echo "FAIL: $(cat err.txt)"; exit 1; }
[ ! -e bad.inx ] || { echo "FAIL: index written for a bad course"; exit 1; }
# A course without marker lines (here its lines end in CR only) has an empty index.
printf '*\rTitle\r*\rOne\r1\r\r#problem 1\rx\r#grade 1\ry\r' > plain.txt
"$build/qxtool" index plain.txt || { echo "FAIL: a course without markers was refused"; exit 1; }
[ -e plain.inx ] && [ ! -s plain.inx ] || { echo "FAIL: no empty index for a course without markers"; exit 1; }
# An index that cannot be written is an error, and what stands there is left alone.
cp plain.txt blocked.txt && mkdir blocked.inx
if "$build/qxtool" index blocked.txt 2>err.txt; then echo "FAIL: index written over a folder"; exit 1; fi
grep -qx 'blocked.inx: cannot be written' err.txt || { echo "FAIL: $(cat err.txt)"; exit 1; }
[ -d blocked.inx ] || { echo "FAIL: the folder was replaced"; exit 1; }
echo ok
