procedure type_indefinite_integral;
{ An indefinite integral typed with F6; the template already holds the dx. }
var n: integer;
begin
  n := randint(2, 9);
  prompt := 'I=';
  answer ::= 'I=\int{x^{' + st(n) + '}dx}';
  text1 ::= 'Type   ' + answer + '   below the line (F6).';
  type := 'R';
  key := 16
end;
