#!/bin/bash
# qxtool compile: silent success for valid algorithms; otherwise the fatal message on stderr
# exactly as the message box shows it, and exit code 1.
set -u
QXTOOL="$QX_BUILD/qxtool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME EXPECTED_CODE EXPECTED_STDERR_FILE
check() {
    local name=$1 code=$2 expected=$3
    "$QXTOOL" compile "$work/$name" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" != "$code" ]; then
        echo "FAIL $name: exit $got, expected $code"; cat "$work/err"; failures=$((failures + 1)); return
    fi
    if [ -s "$work/out" ]; then
        echo "FAIL $name: unexpected stdout"; failures=$((failures + 1)); return
    fi
    if ! cmp -s "$work/err" "$expected"; then
        echo "FAIL $name: stderr differs"; diff "$expected" "$work/err"; failures=$((failures + 1))
    fi
}

# Every construct of the grammar, compiled cleanly.
cat >"$work/all.pas" <<'ALG'
PROCEDURE AllForms;
VAR i, j, n: INTEGER; r, x: REAL; s, t: STRING; c: CHAR; f, u: BOOLEAN;
    a: ARRAY[1..3] OF INTEGER; b: ARRAY[0..2, 1..2] OF REAL; q: ARRAY[1..2, 1..2, 1..2] OF CHAR;
    sa: ARRAY[1..4] OF STRING; cs: SET OF CHAR; iset: SET OF INTEGER; v: VALUETYPE; w: PARAMTYPE;
BEGIN
  { a comment
    over two lines }
  i := 1; j := $FF; r := 2.5e-1; x := .5; s := 'it''s'#13'ok'; c := 'c';
  f := (i < j) and not (r >= x) or (s <> t) xor (c = s[0]);
  i := -i + j * 2 div 3 mod 4 shl 1 shr 1; r := r / 2 - x ^ 2 + x ^ -i + (x) ^ (r + 1);
  cs := ['a'..'z', #48, '_'] + c; iset := [1, 3..5, -2, -9..-7] * iset; f := (c in cs) = (i in iset);
  a[2] := i; b[0, 1] := r; q[1, 2, 1] := c; sa[1] := s; v.a := 3; w.z := v.b; v := v.c;
  IF f THEN IF u THEN i := 1 ELSE i := 2;
  CASE i OF 1: j := 1; 2, 4..6: BEGIN j := 2; END; ; 9: ELSE j := 0; j := j END;
  WHILE i < 10 DO i := i + 1;
  REPEAT i := i - 1 UNTIL i = 0;
  FOR i := 1 TO 3 DO a[i] := i; FOR i := 3 DOWNTO 1 DO ;
  str(r:6:2, s); str(i:4, sa[2]); str(r, t);
  s := st(i) + stl(j) + nl + copy(s, 1, 2) + present(s) + convergent(r) + fraction(i, c, j);
  s ::= makeformula(s, cs, v) + chr(65);
  r := int(r) + arcsin(r) + arctan(r) + cos(r) + exp(r) + frac(r) + ln(r) + pi + sin(r) + sqrt(r)
       + random + arccos(r) + tan(r) + abs(r) + sqr(i) + evaluate(s, t, f, u);
  i := gcd(i, j) + ord(c) + randint(1, 6) + round(r) + rand(iset) + match(s, c, 1)
       + backmatch(s, c, 1) + length(s) + pos(c, s) + trunc(r);
  f := eq(r, x) or equals(sa, sa, 1, 2) or equalr(b, b, 1, 2) or equali(a, a, 1, 3)
       or sameconstants(s, t) or sameexpres(s, t) or samelinequat(s, t) or sameinequal(s, t)
       or sameintervals(s, t) or isreduced(s) or samelinearsys(s, t) or samepoints(s, t)
       or samefactors(s, t) or samematrix(s, t) or samedintegrals(s, t);
  permute(a, 3); replace('x', 'y', s); clean(s); cleanc(t); toupper(s); delete(s, 1, 2);
  insert(c, s, 1); val(s, i, j); val(t, r, n); separate(response, s, t, sa[3]);
  getvalue(s, v.a, n, w.b); % the other comment %
  message := text1; key := 7; part := 'a'; result := 'C'; type := 'F'; true := false;
  IF key > 3 THEN eject
END;
ALG
: >"$work/empty"
check all.pas 0 "$work/empty"

printf 'procedure lex1;\nvar x: integer;\nbegin\n  x := 1 ! 2\nend;\n' >"$work/lex1.pas"
printf '4         x := 1 ! 2\n-----------------^ \nUnrecognized token ! in algorithm lex1\n' >"$work/lex1.want"
check lex1.pas 1 "$work/lex1.want"

printf 'procedure syn1;\r\nvar y: real;\r\nbegin\r\n  y := -y ^ 2\r\nend;\r\n' >"$work/syn1.pas"
printf '4         y := -y ^ 2\n------------------^ \nunrecognized syntax in algorithm syn1\n' >"$work/syn1.want"
check syn1.pas 1 "$work/syn1.want"

printf 'procedure quad1;\nvar i: integer;\nbegin\n  i := 1;\n\ti := zz\nend;\n' >"$work/undef.pas"
printf '5       \ti := zz\n-----------------------^ \n\nIdentifier is undefined.( In problem quad1).\n' >"$work/undef.want"
check undef.pas 1 "$work/undef.want"

printf 'procedure t2;\nvar r: real; s: string;\nbegin\n\tstr(r, r);\nend;\n' >"$work/str.pas"
printf '4       \tstr(r, r);\n-------------------------^ \n\nSTR requires a string variable for its last argument.( In problem t2).\n' >"$work/str.want"
check str.pas 1 "$work/str.want"

printf 'procedure t3;\nvar c: char;\nbegin\n  c := '"'"'xy'"'"'; c := pi(2)\nend;\n' >"$work/assign.pas"
printf '4         c := '"'"'xy'"'"'; c := pi(2)\n-------------------^ \n\nThis assignment is not possible.( In problem t3).\n' >"$work/assign.want"
check assign.pas 1 "$work/assign.want"

# Before its heading has been read, an algorithm is named after its file.
printf 'begin end;\n' >"$work/noheading.pas"
printf '1       begin end;\n--------^ \nunrecognized syntax in algorithm noheading\n' >"$work/noheading.want"
check noheading.pas 1 "$work/noheading.want"

"$QXTOOL" compile >/dev/null 2>&1
if [ $? != 2 ]; then echo "FAIL usage: expected exit 2"; failures=$((failures + 1)); fi

exit $((failures > 0))
