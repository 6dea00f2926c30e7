"""Turns a stored answer (math text) into the keys a student presses in the formula editor to
type it: plain codes as typed characters, and each structure through its template key, its
slots filled in order and the cursor moved out of it afterwards. Answers holding a structure
that has no such typing here give None."""

FRACTION, SUP, SUB, RADICAL, RADICAND_OPEN, RADICAND_CLOSE = 0x1D, 0x1E, 0x1F, 0x40, 0xFB, 0xFD
BOX_OPEN, BOX_CLOSE, MATRIX_OPEN, MATRIX_CLOSE, LINE_BREAK, CELL_SEP = 0xDB, 0xDD, 0x81, 0x82, 0x0D, 0x09
BRACE_OPEN, BRACE_CLOSE, INTEGRAL, LIMIT_OPEN, LIMIT_CLOSE = 0x0E, 0x0F, 0xBA, 0x83, 0x84
PAIRS = {SUP: SUB, BOX_OPEN: BOX_CLOSE, RADICAND_OPEN: RADICAND_CLOSE, MATRIX_OPEN: MATRIX_CLOSE,
         ord("("): ord(")")}


def partner(text, i):
    opener, closer, depth = text[i], PAIRS[text[i]], 0
    for k in range(i, len(text)):
        if text[k] == opener:
            depth += 1
        elif text[k] == closer:
            depth -= 1
            if depth == 0:
                return k
    raise ValueError("no partner")


def typed(run):
    return ['"' + run.replace("\\", "\\\\").replace('"', '\\"') + '"'] if run else []


def rows(text):
    out, row = [], bytearray()
    for c in text:
        if c == LINE_BREAK:
            out.append(bytes(row))
            row = bytearray()
        else:
            row.append(c)
    return out + [bytes(row)]


def keys_for(text):
    keys, run, i = [], "", 0
    while i < len(text):
        c = text[i]
        structure = None
        if c == SUP:
            end = partner(text, i)
            structure = ["Ctrl+Up"] + keys_for(text[i + 1:end]) + ["Right"]
        elif c == FRACTION:
            num_end = partner(text, i + 1)
            end = partner(text, num_end + 2)
            structure = (["F3"] + keys_for(text[i + 2:num_end]) + ["Down"] +
                         keys_for(text[num_end + 3:end]) + ["Right"])
        elif c == RADICAL and i + 1 < len(text) and text[i + 1] == RADICAND_OPEN:
            end = partner(text, i + 1)
            structure = ["F4"] + keys_for(text[i + 2:end]) + ["Right"]
        elif c in (ord("("), BRACE_OPEN) and i + 1 < len(text) and text[i + 1] == MATRIX_OPEN:
            close = partner(text, i + 1)
            end = close + 1
            structure = ["F5" if c == ord("(") else "Shift+F2"]
            for k, row in enumerate(rows(text[i + 2:close])):
                structure += (["Down"] if k else []) + keys_for(row)
            structure += ["Right"]
        elif c == INTEGRAL and i + 1 < len(text) and text[i + 1] == MATRIX_OPEN:
            close = partner(text, i + 1)
            end = close
            parts = rows(text[i + 2:close])
            if not parts[len(parts) // 2].endswith(b"dx") or len(parts) not in (1, 3):
                raise ValueError("an integral whose template does not hold its dx")
            if len(parts) == 1:
                # The template already holds the dx; End leaves the integral typed last.
                structure = ["F6"] + keys_for(parts[0][:-2].rstrip(b" ")) + ["End"]
            else:
                upper, integrand, lower = parts[0], parts[1][:-2].rstrip(b" "), parts[2]
                structure = (["F7"] + keys_for(integrand) + ["Up"] + keys_for(upper) +
                             ["Down", "Down"] + keys_for(lower) + ["Right"])
        elif c == LIMIT_OPEN:
            end = text.index(bytes([LIMIT_CLOSE]), i)
            # The template's slot takes the variable; it approaches 0, which is all that can be
            # typed under it here.
            variable, _, target = text[i + 1:end].partition(b"\xf0")
            if target != b"0":
                raise ValueError("a limit other than one approaching 0")
            structure = ["F8"] + keys_for(variable) + ["End"]
        elif c == CELL_SEP:
            # Inside a matrix Tab adds the next cell of the row.
            structure, end = ["Tab"], i
        elif 32 <= c < 127 and c != RADICAL:
            run += chr(c)
            i += 1
            continue
        else:
            raise ValueError("no key types code %#x" % c)
        keys += typed(run) + structure
        run = ""
        i = end + 1
    return keys + typed(run)


def answer_keys(text):
    try:
        return keys_for(text)
    except ValueError:
        return None
