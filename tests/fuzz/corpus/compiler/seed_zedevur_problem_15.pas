procedure type_system;
{ A system of two equations typed with Shift+F2. }
var a, b: integer;
begin
  a := randint(1, 9);
  b := randint(1, 9);
  prompt := '';
  { The stretched brace of a system has no markup: its two codes stay chr(14) and chr(15). }
  answer ::= chr(14) + '\matrix{x=' + st(a) + '\cr y=' + st(b) + '}' + chr(15);
  text1 ::= 'Type the system   ' + answer + '   below the line (Shift+F2).';
  type := 'R';
  key := 15
end;
