procedure linear_one_step;
{ Solve a x + b = c for x; the numbers are chosen so that x is a whole number. }
var a, b, x, c: integer;
begin
  a := randint(2, 9);
  x := randint(-9, 9);
  b := randint(1, 20);
  c := a * x + b;
  text1 ::= 'Solve for $x$:  $$' + st(a) + 'x+' + st(b) + '=' + st(c) + '$$';
  prompt ::= 'x = ';
  answer := st(x);
  solution ::= 'Subtract ' + st(b) + ' from both sides, then divide by ' + st(a) +
               ':  $$x=' + st(x) + '$$.';
  help ::= 'Undo the addition first, then the multiplication.';
  type := 'R';
  key := 1
end;
