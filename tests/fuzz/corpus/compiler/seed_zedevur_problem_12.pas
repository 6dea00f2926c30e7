procedure type_radical;
{ A square root typed with F4. }
var a: integer;
begin
  a := randint(2, 30);
  prompt := 'y=';
  answer ::= 'y=\sqrt{' + st(a) + '}';
  text1 ::= 'Type   ' + answer + '   below the line (F4).';
  type := 'R';
  key := 12
end;
