procedure exponential_equation;
{ b^(x + a) = b^c gives x = c - a. }
var b, a, c: integer;
begin
  b := randint(2, 7);
  repeat
    a := randint(-5, 5)
  until a <> 0;
  c := randint(-3, 6);
  text1 ::= 'Solve for x:$$' + st(b) + '^{x+' + st(a) + '}=' + st(b) + '^{' + st(c) + '}$$';
  { A protected prompt: the editor never deletes it, and the answer is typed after it. }
  prompt ::= '\protect{x =} ';
  answer := st(c - a);
  buff4 := 'n';
  buff5 ::= 'Equal powers of the same base have equal exponents.';
  solution ::= 'The exponents are equal: $$x+' + st(a) + '=' + st(c) + '$$, so $$x=' + st(c - a) + '$$.';
  type := 'R';
  key := 802
end;
