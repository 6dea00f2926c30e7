procedure linear_both_sides;
{ Solve a x + b = c x + d with the unknown on both sides. }
var a, b, c, d, x: integer;
begin
  repeat
    a := randint(2, 9);
    c := randint(1, 9)
  until a <> c;
  x := randint(-6, 6);
  b := randint(1, 10);
  d := a * x + b - c * x;
  { The plain formulas between $$ and $$ write the signs: x+-4 shows as x - 4. }
  text1 ::= 'Solve for $x$:  $$' + st(a) + 'x+' + st(b) + '=' + st(c) + 'x+' + st(d) + '$$';
  prompt ::= 'x = ';
  answer := st(x);
  solution ::= 'Collect the terms in $x$ on the left:  $$' + st(a - c) + 'x=' + st(d - b) +
               '$$, so $$x=' + st(x) + '$$.';
  type := 'R';
  key := 2
end;
