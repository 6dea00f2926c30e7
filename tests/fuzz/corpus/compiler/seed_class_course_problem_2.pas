procedure three_digits;
var n: integer;
begin
  n := randint(100, 999);
  text1 := 'Type the number ' + st(n) + '.';
  prompt := '';
  answer := st(n);
  type := 'R';
  key := 2
end;
