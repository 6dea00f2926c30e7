procedure remainder_theorem;
{ The remainder of p(x) divided by x - a is p(a). }
var a, b, c, d, r: integer;
begin
  repeat
    a := randint(-3, 3)
  until (a <> 0) and (a <> 1);
  b := randint(-5, 5);
  c := randint(-9, 9);
  d := randint(-9, 9);
  r := a * a * a + b * a * a + c * a + d;
  text1 ::= 'What is the remainder when $$x^{3}+' + st(b) + 'x^{2}+' + st(c) + 'x+' + st(d) +
            '$$ is divided by $$x-' + st(a) + '$$?';
  prompt ::= 'r = ';
  answer := st(r);
  buff4 := 'n';
  buff5 ::= 'You need not divide: the remainder is the value of the polynomial at x = ' + st(a) + '.';
  solution ::= 'By the remainder theorem the remainder is p(' + st(a) + ').';
  solution2 ::= '\cr $$p(' + st(a) + ')=' + st(a * a * a) + '+' + st(b * a * a) + '+' + st(c * a) + '+' + st(d) +
                '=' + st(r) + '$$.';
  type := 'R';
  key := 503
end;
