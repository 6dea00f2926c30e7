procedure two_digits;
var n: integer;
begin
  n := randint(10, 99);
  text1 := 'Type the number ' + st(n) + '.';
  prompt := '';
  answer := st(n);
  type := 'R';
  key := 1
end;
