#!/usr/bin/python3
"""make bench: the tutor's figures beside the anchors', on the same inputs, in one run.

Prints one table of figures and ratios and writes it to BUILD/bench.md. The anchors (a
computer-algebra session, the symbolic Python library, two interpreters and a Pascal
compiler) are Debian packages; the Makefile installs them when missing."""
import json, os, re, resource, shutil, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
WORK = tempfile.mkdtemp(prefix="qxbench.")
COURSE = os.path.join(ROOT, "courses", "zedevur.txt")
rows = []  # (figure, ours, anchor, ratio, target, met)


def row(figure, ours, anchor="", ratio="", target="", met=""):
    rows.append((figure, ours, anchor, ratio, target, met))


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw)


def cpu_time(cmd, **kw):
    """Processor seconds (user and system) that one run of the command takes."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def best_time(cmd, repeat=5, **kw):
    best = None
    for _ in range(repeat):
        start = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return best


# ---- equivalence pairs -------------------------------------------------------------------
def read_pairs():
    pairs = []
    with open(os.path.join(ROOT, "bench", "equivalence_pairs.txt")) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            a, b, v = [p.strip() for p in line.split("|")]
            pairs.append((a, b, v == "T"))
    return pairs


SUP, SUB = "\x1e", "\x1f"
ROOT_OPEN, ROOT_CLOSE = "\x40\xfb", "\xfd"


def matching(text, start):
    """Index of the bracket closing the one opened at text[start]."""
    opener, closer = text[start], {"(": ")", "{": "}"}[text[start]]
    depth = 0
    for i in range(start, len(text)):
        depth += text[i] == opener
        depth -= text[i] == closer
        if depth == 0:
            return i
    raise ValueError("unbalanced: " + text)


def math_text(plain):
    """The plain notation as the tutor's math text."""
    out, i = "", 0
    while i < len(plain):
        c = plain[i]
        if c == "^":
            if plain[i + 1] == "{":
                end = matching(plain, i + 1)
                out += SUP + math_text(plain[i + 2:end]) + SUB
                i = end + 1
            else:
                m = re.match(r"\d+|[a-z]", plain[i + 1:])
                out += SUP + m.group(0) + SUB
                i += 1 + len(m.group(0))
            continue
        m = re.match(r"(sqrt|abs|sin|cos|tan|ln|exp)\(", plain[i:])
        if m:
            name = m.group(1)
            end = matching(plain, i + len(name))
            inner = math_text(plain[i + len(name) + 1:end])
            if name == "sqrt":
                out += ROOT_OPEN + inner + ROOT_CLOSE
            elif name == "abs":
                out += "|" + inner + "|"
            else:  # bracketed, so that a power after it is a power of the value
                out += "(" + name + "(" + inner + "))"
            i = end + 1
            continue
        out += c
        i += 1
    return out


def escaped(text):
    return "".join(ch if 32 <= ord(ch) < 127 and ch != "\\" else "\\x%02X" % ord(ch) for ch in text)


def python_syntax(plain):
    return plain.replace("^{", "**(").replace("}", ")").replace("^", "**").replace("abs(", "Abs(").replace("ln(", "log(")


def maxima_syntax(plain):
    return plain.replace("^{", "^(").replace("}", ")").replace("ln(", "log(")


def bench_equivalence(pairs):
    table = os.path.join(WORK, "pairs.qx")
    with open(table, "w") as f:
        for a, b, v in pairs:
            f.write("%s\t%s\t%s\n" % (escaped(math_text(a)), escaped(math_text(b)), "T" if v else "F"))
    # Every figure of this part is the median of several runs, ours and the anchors' alike, so
    # that a run slowed (or favoured) by the rest of a shared machine does not decide it.
    our_times, our_wrong = [], []

    def measure_ours():
        out = run([os.path.join(BUILD, "qxbench"), "--benchmark_format=json", "--benchmark_min_time=0.2",
                   "--benchmark_repetitions=5", "--benchmark_filter=BM_Sameexpres$"], env=dict(os.environ, QX_BENCH_PAIRS=table))
        runs = [b for b in json.loads(out.stdout)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
        # Wall time per check, as the anchors' figures are.
        unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[runs[0]["time_unit"]]
        our_times.extend(b["real_time"] * unit / len(pairs) for b in runs)
        our_wrong.extend(int(b["wrong"]) for b in runs)

    # The symbolic Python library: simplify(a - b) == 0, timed per check, each run in a process
    # of its own (its caches start empty, as a user's session would).
    script = os.path.join(WORK, "sym.py")
    with open(script, "w") as f:
        f.write("import sys, time, json\nfrom sympy import *\nx, y = symbols('x y')\n")
        f.write("pairs = %r\n" % [(python_syntax(a), python_syntax(b), v) for a, b, v in pairs])
        f.write("wrong = 0\nstart = time.perf_counter()\n")
        f.write("for a, b, v in pairs:\n    wrong += (simplify(sympify(a) - sympify(b)) == 0) != v\n")
        f.write("print(json.dumps([(time.perf_counter() - start) / len(pairs), wrong]))\n")
    # Our runs are spread between the anchors' so that all are timed over the same stretch of
    # the machine's time.
    sym_runs = []
    for _ in range(3):
        measure_ours()
        sym_runs.append(json.loads(run(["/usr/bin/python3", script]).stdout))
    sym_time = median([t for t, _ in sym_runs])
    sym_wrong = max(w for _, w in sym_runs)

    # A warm computer-algebra session: every pair checked once to warm it, then timed over
    # stretches of repeated rounds inside the one session. Its clock ticks in hundredths of a
    # second, so a stretch is long enough (some 80 ms) for a tick to matter little.
    stretches, rounds = 5, 20
    batch = os.path.join(WORK, "cas.mac")
    checks = ",".join("[%s,%s,%s]" % (maxima_syntax(a), maxima_syntax(b), "true" if v else "false") for a, b, v in pairs)
    with open(batch, "w") as f:
        f.write("display2d:false$\nlinel:100000$\nP:[%s]$\n" % checks)
        f.write("same(p):=is(ratsimp(trigreduce(trigexpand(radcan(p[1]-p[2]))))=0)$\n")
        f.write("W:0$ for p in P do (if same(p)#p[3] then W:W+1)$\n")
        f.write("S:[]$ for s:1 thru %d do (T0:elapsed_real_time(), for r:1 thru %d do for p in P do same(p), "
                "S:endcons((elapsed_real_time()-T0)/(%d*length(P)),S))$\n" % (stretches, rounds, rounds))
        f.write("print(\"RESULT\",W,S)$\n")
    measure_ours()
    out = run(["maxima", "--very-quiet", "-b", batch]).stdout
    measure_ours()
    ours = median(our_times)
    ours_wrong = max(our_wrong)
    m = re.search(r"RESULT\s+(\d+)\s+\[([^\]]*)\]", out)
    cas_wrong = int(m.group(1))
    cas_time = median([float(t) for t in m.group(2).split(",")])

    n = len(pairs)
    row("equivalence check, %d pairs (wrong verdicts)" % n, "%.2f us (%d)" % (ours * 1e6, ours_wrong))
    row("  vs warm computer-algebra session", "", "%.1f us (%d)" % (cas_time * 1e6, cas_wrong),
        "%.0fx faster" % (cas_time / ours), ">= 50x, 0 wrong", yes(cas_time / ours >= 50 and ours_wrong == 0))
    row("  vs symbolic Python simplify", "", "%.2f ms (%d)" % (sym_time * 1e3, sym_wrong),
        "%.0fx faster" % (sym_time / ours), ">= 10000x, 0 wrong", yes(sym_time / ours >= 10000 and ours_wrong == 0))


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def yes(flag):
    return "yes" if flag else "NO"


# ---- interpreter loops -------------------------------------------------------------------
LOOP_OUTER, LOOP_INNER = 500, 10000
PROGRAMS = {
    "qx": """procedure loop;
var k, j, s: integer;
begin
  s := 0;
  for k := 1 to %(o)d do
    begin
      j := 0;
      while j < %(i)d do
        begin
          s := (s + j) mod 1000;
          j := j + 1
        end
    end;
  text1 := st(s)
end;
""",
    "lua": """local s = 0
for k = 1, %(o)d do
  local j = 0
  while j < %(i)d do
    s = (s + j) %% 1000
    j = j + 1
  end
end
print(s)
""",
    "py": """s = 0
for k in range(1, %(o)d + 1):
    j = 0
    while j < %(i)d:
        s = (s + j) %% 1000
        j = j + 1
print(s)
""",
    "pas": """program loop;
var k, j, s: smallint;
begin
  s := 0;
  for k := 1 to %(o)d do
    begin
      j := 0;
      while j < %(i)d do
        begin
          s := (s + j) mod 1000;
          j := j + 1
        end
    end;
  writeln(s)
end.
""",
}


def bench_loops():
    files = {}
    for kind, text in PROGRAMS.items():
        path = os.path.join(WORK, "loop." + kind)
        with open(path, "w") as f:
            f.write(text % {"o": LOOP_OUTER, "i": LOOP_INNER})
        files[kind] = path
    shutil.copy(files["pas"], os.path.join(WORK, "loop.pp"))
    run(["fpc", "-O2", "-v0", os.path.join(WORK, "loop.pp")], cwd=WORK)
    # Start-up is timed alone and taken off, so each figure is the loop itself.
    empty = {"qx": "procedure e;\nbegin\nend;\n", "lua": "", "py": ""}
    for kind, text in empty.items():
        with open(os.path.join(WORK, "empty." + kind), "w") as f:
            f.write(text)
    commands = {
        "qx": lambda n: [os.path.join(BUILD, "qxtool"), "run", os.path.join(WORK, n + ".qx")],
        "lua": lambda n: ["lua5.4", os.path.join(WORK, n + ".lua")],
        "py": lambda n: ["/usr/bin/python3", os.path.join(WORK, n + ".py")],
    }
    loop = {k: max(1e-9, best_time(c("loop")) - best_time(c("empty"))) for k, c in commands.items()}
    loop["pas"] = best_time([os.path.join(WORK, "loop")])
    iterations = LOOP_OUTER * LOOP_INNER
    row("interpreter loop, %dM iterations" % (iterations // 1000000), "%.3f s" % loop["qx"])
    row("  vs Lua 5.4", "", "%.3f s" % loop["lua"], "%.2fx Lua" % (loop["qx"] / loop["lua"]), "<= 3x", yes(loop["qx"] <= 3 * loop["lua"]))
    row("  vs CPython", "", "%.3f s" % loop["py"], "%.2fx CPython" % (loop["qx"] / loop["py"]))
    row("  vs Free Pascal (compiled)", "", "%.4f s" % loop["pas"], "%.0fx" % (loop["qx"] / loop["pas"]))


# ---- instruction counts ------------------------------------------------------------------
def callgrind(cmd, cwd, env=None):
    out = os.path.join(WORK, "cg.out")
    result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + cmd,
                            cwd=cwd, env=env, capture_output=True, text=True)
    m = re.search(r"Collected : (\d+)", result.stderr)
    return int(m.group(1))


def tutor_instructions(keys):
    run_dir = os.path.join(WORK, "run")
    if os.path.exists(run_dir):
        shutil.rmtree(run_dir)
    shutil.copytree(os.path.join(BUILD, "run"), run_dir)
    env = dict(os.environ, QX_VIDEO="headless")
    for name in ("QX_SHOTS", "QX_EVENTS", "QX_CLOCK"):
        env.pop(name, None)
    env["QX_CLOCK"] = "1798761600"
    if keys is not None:
        path = os.path.join(WORK, "keys.txt")
        with open(path, "w") as f:
            f.write(keys)
        env["QX_KEYS"] = path
    return callgrind([os.path.join(BUILD, "qxtut")], run_dir, env)


def bench_instructions():
    typed = 20
    start = tutor_instructions(None)
    screen = tutor_instructions("Enter Down Enter\n")
    keys = tutor_instructions('Enter Down Enter\n"%s"\n' % ("ab" * (typed // 2)))
    tool = callgrind([os.path.join(BUILD, "qxtool"), "show"], WORK)
    prep_dir = os.path.join(WORK, "prep")
    os.makedirs(prep_dir, exist_ok=True)
    for name in ("zedevur.txt", "zedevur.inx"):
        shutil.copy(os.path.join(BUILD, "run", name), prep_dir)
    selection = " ".join(str(n) for n in range(1, 36))
    prepare = callgrind([os.path.join(BUILD, "qxtool"), "prepare", "zedevur.txt", selection], prep_dir)
    row("start-up, headless tutor (instructions)", "%.2f M" % (start / 1e6), "", "", "< 5 M", yes(start < 5e6))
    row("start-up, qxtool (instructions)", "%.2f M" % (tool / 1e6), "", "", "< 5 M", yes(tool < 5e6))
    row("a problem screen (instructions)", "%.2f M" % ((screen - start) / 1e6))
    per_key = (keys - screen) / typed
    row("an editor key (instructions)", "%.3f M" % (per_key / 1e6), "", "", "< 0.3 M", yes(per_key < 0.3e6))
    row("preparing a 35-problem tutorial (instructions)", "%.1f M" % (prepare / 1e6))


# ---- operator scale ----------------------------------------------------------------------
def bench_operator():
    check_dir = os.path.join(WORK, "check")
    os.makedirs(check_dir, exist_ok=True)
    for name in ("zedevur.txt", "zedevur.inx"):
        shutil.copy(os.path.join(BUILD, "run", name), check_dir)
    took = best_time([os.path.join(BUILD, "qxtool"), "check", "zedevur.txt", "--seeds", "200"], repeat=1, cwd=check_dir)
    row("qxtool check, bundled course, 200 seeds", "%.2f s" % took)
    per_item = {}
    for count in (1000, 10000):
        folder = os.path.join(WORK, "class%d" % count)
        os.makedirs(folder, exist_ok=True)
        roster = os.path.join(folder, "roster.csv")
        with open(roster, "w") as f:
            f.write("id,student,minutes\n")
            for n in range(1, count + 1):
                f.write("%d,Student %d,\n" % (n, n))
        run([os.path.join(BUILD, "qxtool"), "mktest", os.path.join(check_dir, "zedevur.txt"), "1 2",
             "--roster", roster, "--minutes", "30", "-o", os.path.join(folder, "tests")])
        collect = [os.path.join(BUILD, "qxtool"), "collect", os.path.join(folder, "tests"),
                   "--csv", os.path.join(folder, "grades.csv"), "--db", os.path.join(folder, "grades.db"), "--again"]
        start = time.perf_counter()
        processor = cpu_time(collect, cwd=folder)
        took = time.perf_counter() - start
        per_item[count] = processor / count
        row("qxtool collect, %d test files, CSV + SQLite" % count, "%.2f s" % took, "",
            "%.0f us CPU/file" % (per_item[count] * 1e6))
    # Wall time also holds the disk's flushes of each file marked collected; the processor
    # time per file is the program's own cost.
    growth = per_item[10000] / per_item[1000]
    row("  CPU cost per file, 10,000 vs 1,000", "%.2fx" % growth, "", "", "flat (< 1.5x)", yes(growth < 1.5))


def main():
    pairs = read_pairs()
    # The instruction counts, which no load changes, run first: a machine that has just built
    # everything runs slower for a while, and the timed parts come after.
    steps = [("instructions", bench_instructions), ("equivalence", lambda: bench_equivalence(pairs)),
             ("loops", bench_loops), ("operator", bench_operator)]
    sections = {}
    for name, step in steps:
        del rows[:]
        try:
            step()
        except Exception as error:  # one failing part still leaves the others in the table
            row(name + ": could not be measured", str(error)[:80], "", "", "", "NO")
        sections[name] = list(rows)
    rows[:] = [r for name in ("equivalence", "loops", "instructions", "operator") for r in sections[name]]
    header = ("figure", "QX Tutor", "anchor", "ratio", "target", "met")
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    table = "\n".join(lines)
    print(table)
    with open(os.path.join(BUILD, "bench.md"), "w") as f:
        f.write("# Figures of make bench\n\n" + table + "\n")
    shutil.rmtree(WORK, ignore_errors=True)
    return 0 if all(r[5] != "NO" for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
