"""The examples of the author's guide, run as the guide says they run.

Reads docs/authoring.md (and the tables of built-ins and markup escapes) and writes, for every check, one algorithm file and one line of
expectations into the work folder (the shell script runs them):
  - every row of the table of built-in routines becomes an algorithm that runs the row's example
    and puts its value into text1 (the value must be the row's, where the row gives one in
    backticks);
  - every fenced block marked `algorithm` must compile and run;
  - every fenced block marked `course` is a whole course that must pass qxtool check; one marked
    `course NAME` is also saved as walk/NAME for the walk-through;
  - the blocks marked `walkthrough` are the commands of the guide's walk-through, joined into
    walk/walkthrough.sh, which the shell script runs in walk/.
The built-ins that have no row and the escapes never shown go to missing.txt.
"""
import os
import re
import sys

guide, builtin_table, escape_table, work = sys.argv[1:5]
text = open(guide, encoding="utf-8").read()

# Declarations every built-in example may use.
DECLARATIONS = """var i, j, n, code: integer; x: real; s, t: string; c: char;
    undefined, bad: boolean; v: valuetype; p: paramtype;
    nums, more: array[1..5] of integer; reals, others: array[1..3] of real;
    words, names: array[1..3] of string; digits: set of integer; letters: set of char;"""
TYPES = {"i": "integer", "j": "integer", "n": "integer", "code": "integer", "x": "real",
         "s": "string", "t": "string", "c": "char"}


def shown(expression, kind):
    """A statement that leaves the value of `expression`, of type `kind`, in text1."""
    if kind == "integer":
        return "text1 := st(%s)" % expression
    if kind == "real":
        return "str(%s:0:4, text1)" % expression
    if kind == "boolean":
        return "if %s then text1 := 'true' else text1 := 'false'" % expression
    return "text1 := %s" % expression


def code_of(cell):
    found = re.findall(r"`([^`]*)`", cell)
    return found[0] if found else None


checks = []
section = text.split("<!-- built-ins -->")[1].split("<!-- end of built-ins -->")[0]
for line in section.splitlines():
    cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
    if len(cells) != 5 or not cells[0].startswith("`"):
        continue
    name, _, result, example, gives = cells
    example = code_of(example).replace("\\|", "|")
    statements = [part.strip() for part in example.split(";")]
    expected = code_of(gives)
    if result in ("integer", "real", "boolean", "string", "char", "integer or real"):
        kind = "real" if result == "integer or real" and "." in statements[-1] else result
        kind = "integer" if kind == "integer or real" else kind
        statements[-1] = shown(statements[-1], kind)
    elif expected is not None:
        # A procedure: the row names the variable it changed and what it holds.
        variable, expected = expected.split(" = ", 1)
        statements.append(shown(variable, TYPES[variable]))
    body = ";\n  ".join(statements)
    checks.append(("builtin", name.strip("`"), "procedure example;\n%s\nbegin\n  %s\nend;\n"
                   % (DECLARATIONS, body), expected))

walk = os.path.join(work, "walk")
os.makedirs(walk, exist_ok=True)
for kind, name, block in re.findall(r"```(algorithm|course)(?: ([\w.]+))?\n(.*?)```", text, re.S):
    checks.append((kind, "block%d" % len(checks), block, None))
    if name:
        with open(os.path.join(walk, name), "w", encoding="latin-1") as out:
            out.write(block)
with open(os.path.join(walk, "walkthrough.sh"), "w", encoding="latin-1") as out:
    out.write("set -e\n" + "".join(re.findall(r"```walkthrough\n(.*?)```", text, re.S)))

# Every built-in of the language's own table has its row, and every named escape of the markup
# is shown.
listed = {name for kind, name, _, _ in checks if kind == "builtin"}
known = set(re.findall(r'\{\d+, "(\w+)"\}', open(builtin_table).read()))
escapes = re.findall(r'\{"([a-z]{2,})", ', open(escape_table).read())
unshown = ["\\" + name for name in escapes if not re.search(r"\\%s\b" % name, text)]
with open(os.path.join(work, "missing.txt"), "w") as missing:
    missing.write(" ".join(sorted(known - listed) + unshown))

with open(os.path.join(work, "checks.txt"), "w") as listing:
    for number, (kind, name, source, expected) in enumerate(checks):
        path = os.path.join(work, "check%d.%s" % (number, "txt" if kind == "course" else "pas"))
        with open(path, "w", encoding="latin-1") as out:
            out.write(source)
        listing.write("%s\t%s\t%s\t%s\n" % (kind, name, path, "" if expected is None else "=" + expected))
