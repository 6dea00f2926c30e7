procedure solve_with_logarithms;
{ e^(k x) = c solved exactly: x = ln(c)/k. The grading routine reads the value with cleanc. }
var k, c: integer;
begin
  k := randint(2, 5);
  c := randint(2, 9);
  text1 ::= 'Solve exactly for x:$$e^{' + st(k) + 'x}=' + st(c) + '$$';
  prompt ::= 'x = ';
  answer ::= '{ln ' + st(c) + '\over ' + st(k) + '}';
  buff5 ::= 'Take the natural logarithm of both sides: $$ln(e^{u})=u$$.';
  solution ::= 'Taking ln of both sides: $$' + st(k) + 'x=ln' + st(c) + '$$.';
  solution2 ::= '\cr So x = ' + answer + '.';
  type := 'R';
  key := 804
end;
