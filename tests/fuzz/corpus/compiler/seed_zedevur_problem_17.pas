procedure type_definite_integral;
{ A definite integral typed with F7: integrand, Up to the upper limit, Down twice to the lower. }
var b: integer;
begin
  b := randint(2, 9);
  prompt := 'I=';
  answer ::= 'I=\int^{' + st(b) + '}_{0}{xdx}';
  text1 ::= 'Type   ' + answer + '   below the line (F7).';
  type := 'R';
  key := 17
end;
