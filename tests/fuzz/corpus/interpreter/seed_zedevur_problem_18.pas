procedure type_limit;
{ A limit typed with F8; the template reads x approaching 0. }
var a: integer;
begin
  a := randint(2, 9);
  prompt := 'L=';
  answer ::= 'L=\lim{x\to 0}' + st(a) + 'x';
  text1 ::= 'Type   ' + answer + '   below the line (F8, x, then End).';
  type := 'R';
  key := 18
end;
