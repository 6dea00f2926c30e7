procedure inverse_matrix;
{ The inverse of a 2 by 2 matrix with determinant 1 or -1, so the inverse has whole entries. }
var a, b, c, d, det: integer;
begin
  repeat
    a := randint(-5, 5); b := randint(-5, 5); c := randint(-5, 5); d := randint(-5, 5);
    det := a * d - b * c
  until ((det = 1) or (det = -1)) and (b <> 0) and (c <> 0);
  text1 ::= 'Find the inverse of the matrix:$$A=(\matrix{' + st(a) + ' & ' + st(b) + '\cr ' + st(c) + ' & ' +
            st(d) + '})$$\cr Type it with F5: Tab starts the next entry of a row, Down goes to the next row.';
  prompt ::= '';
  answer ::= '(\matrix{' + st(d * det) + ' & ' + st(-b * det) + '\cr ' + st(-c * det) + ' & ' + st(a * det) + '})';
  buff4 := 'm';
  buff1 ::= '(\matrix{' + st(d) + ' & ' + st(b) + '\cr ' + st(c) + ' & ' + st(a) + '})';
  if det = 1 then
    buff2 ::= 'The diagonal entries are swapped correctly, but the other two must change sign.'
  else
    buff2 ::= 'Swap the diagonal, change the signs of the others, and divide by the determinant ' + st(det) + '.';
  buff5 ::= 'For $$(\matrix{a & b\cr c & d})$$ the inverse is {1 \over ad-bc} $$(\matrix{d & -b\cr -c & a})$$.';
  solution ::= 'The determinant is ' + st(det) + '.';
  solution2 ::= '\cr Swap the diagonal, negate the rest and divide by ' + st(det) + ': ' + answer + '.';
  type := 'R';
  key := 1004
end;
