procedure type_exponent;
{ A power typed with Ctrl+Up after its base. }
var n: integer;
begin
  n := randint(2, 9);
  prompt := 'y=';
  answer ::= 'y=x^{' + st(n) + '}';
  text1 ::= 'Type   ' + answer + '   below the line (Ctrl+Up after the x).';
  type := 'R';
  key := 13
end;
