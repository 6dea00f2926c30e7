"""Answers problems of a course through the whole tutor, headless, as a student would: each
problem of the sample is prepared alone for each seed, its stored answer is typed (keys built
by answer_keys) or chosen, and the state file must show it graded right (score 100); a wrong
answer, on a fresh copy, must not be. Where a problem graded by kind (buff4) stores a near
miss in buff1, that answer earns half (result 5) with the problem's reason (buff2) as the
message. Every part of a multi-part problem is answered in turn.
Problems are answered four at a time, each in a folder of its own.
Usage: own_answers.py BUILD COURSE.txt SEEDS PROBLEM..."""
import multiprocessing
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from answer_keys import answer_keys  # noqa: E402

build, course, seeds, problems = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
qxtool, qxtut = os.path.join(build, "qxtool"), os.path.join(build, "qxtut")
base = os.path.splitext(os.path.basename(course))[0]
course = os.path.abspath(course)


def unescape(text):
    return re.sub(rb"\\x([0-9A-Fa-f]{2})|\\\\", lambda m: bytes([int(m.group(1), 16)]) if m.group(1)
                  else b"\\", text.encode("latin-1"))


def show():
    out = subprocess.run([qxtool, "show"], capture_output=True, check=True).stdout.decode("latin-1")
    values = {}
    for line in out.splitlines():
        name, _, value = line.partition("=")
        values[name] = value
    return values


def run_tutor(keys, clock):
    with open("keys.txt", "w") as f:
        f.write("\n".join(["Enter", "Enter"] + keys + ["Space", "F10"]) + "\n")
    if os.path.exists("events.log"):
        os.remove("events.log")
    env = dict(os.environ, QX_KEYS="keys.txt", QX_CLOCK=str(clock), QX_EVENTS="events.log",
               QX_VIDEO="headless")
    subprocess.run([qxtut, "/" + base], env=env, capture_output=True)
    with open("events.log") as f:
        events = f.read()
    if not events.endswith("exit 0\n"):
        raise RuntimeError("the tutor did not end in order: " + events[-300:])


def choice_keys(record, answer, k, before, clock):
    """The keys that choose `answer` in record k, reached with the keys `before`. A
    multiple-choice problem starts at a random candidate, the same on every run with the same
    clock and keys: a first run finds it."""
    kind = record["type"]
    if kind == "S":
        return ['"y"' if c == "Y" else '"n"' for c in answer] + ["Ctrl+End"]
    shutil.copy("prepared.fil", "tutorial.fil")
    run_tutor(before + ['"y"'], clock)
    start = int(show()["record.%d.response" % k])
    return ['"n"'] * ((int(answer) - start) % 5) + ['"y"']


def wrong_answer(record):
    kind, answer = record["type"], record["answer"]
    if kind in "MN":
        return str(int(answer) % 5 + 1)
    if kind == "S":
        return "".join("N" if c == "Y" else "Y" for c in answer)
    return "0.123456"


def answer_run(records, k, answers, clock):
    """Answers records 1..k-1 right and record k with answers[k]; gives record k's score."""
    keys = []
    for j in range(1, k + 1):
        record, answer = records[j], answers[j]
        if record["type"] == "R":
            text = unescape(answer)
            prompt = unescape(record.get("prompt", ""))
            if prompt and text.startswith(prompt):
                text = text[len(prompt):]
            typed = answer_keys(text)
            if typed is None:
                return None
            keys += (["Space", "PgDn"] if j > 1 else []) + ["Down", "End"] + typed + ["Ctrl+End"]
        else:
            keys += ["Space", "PgDn"] if j > 1 else []
            keys += choice_keys(record, answer, j, keys, clock)
    shutil.copy("prepared.fil", "tutorial.fil")
    run_tutor(keys, clock)
    state = show()
    return (state["problem.%d.score" % k], state["record.%d.result" % k],
            state.get("record.%d.message" % k, ""))


def answer_problem(task):
    """Every record of one problem for one seed: its findings."""
    number, seed = task
    failures = []
    folder = tempfile.mkdtemp(prefix="answers-", dir=os.getcwd())
    for name in (base + ".txt", base + ".inx", "tutorial.fon"):
        shutil.copy(name, folder)
    os.chdir(folder)
    clock = 100000 + int(seed) * 7919
    env = dict(os.environ, QX_CLOCK=str(clock))
    subprocess.run([qxtool, "prepare", base + ".txt", number], env=env, check=True)
    shutil.copy("tutorial.fil", "prepared.fil")
    state = show()
    count = int(state["count"])
    records = {k: {name.split(".", 2)[2]: value for name, value in state.items()
                   if name.startswith("record.%d." % k)} for k in range(1, count + 1)}
    own = {k: r["answer"] for k, r in records.items()}
    for k in range(1, count + 1):
        where = "problem %s seed %s record %d" % (number, seed, k)
        got = answer_run(records, k, own, clock)
        if got is None:
            failures.append(where + ": its answer cannot be typed: " + own[k])
            continue
        if got[:2] != ("100", "T"):
            failures.append(where + ": own answer %s graded %s" % (own[k], got))
        wrong = dict(own)
        wrong[k] = wrong_answer(records[k])
        got = answer_run(records, k, wrong, clock)
        if got is None or got[0] == "100" or got[1] == "T":
            failures.append(where + ": wrong answer %s graded %s" % (wrong[k], got))
        record = records[k]
        if record["type"] == "R" and record.get("buff4") and record.get("buff1"):
            near = dict(own)
            near[k] = record["buff1"]
            got = answer_run(records, k, near, clock)
            if got is None or got[:2] != ("50", "5") or got[2] != record.get("buff2"):
                failures.append(where + ": near miss %s graded %s" % (near[k], got))
    return failures


if __name__ == "__main__":
    os.chdir(os.path.dirname(course))
    tasks = [(number, seed) for number in problems for seed in seeds.split(",")]
    with multiprocessing.Pool(4) as pool:
        failures = [f for found in pool.map(answer_problem, tasks) for f in found]
    for f in failures:
        print("FAIL:", f)
    sys.exit(1 if failures else 0)
