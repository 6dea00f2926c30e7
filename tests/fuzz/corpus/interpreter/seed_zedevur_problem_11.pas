procedure type_fraction;
{ A fraction typed with F3: numerator, Down, denominator. }
var a, b: integer;
begin
  a := randint(1, 9);
  b := randint(2, 9);
  prompt := 'y=';
  answer ::= 'y={' + st(a) + '\over ' + st(b) + '}';
  text1 ::= 'Type the fraction   ' + answer + '   below the line (F3).';
  type := 'R';
  key := 11
end;
