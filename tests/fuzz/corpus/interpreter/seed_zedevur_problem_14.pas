procedure type_matrix;
{ A column of two entries typed with F5: first row, Down, second row. }
var a, b: integer;
begin
  a := randint(1, 9);
  b := randint(1, 9);
  prompt := 'v=';
  answer ::= 'v=(\matrix{' + st(a) + '\cr ' + st(b) + '})';
  text1 ::= 'Type the column   ' + answer + '   below the line (F5).';
  type := 'R';
  key := 14
end;
