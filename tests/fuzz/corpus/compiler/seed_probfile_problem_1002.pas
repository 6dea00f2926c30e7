procedure determinant;
{ The determinant of a 2 by 2 matrix, never 0. }
var a, b, c, d: integer;
begin
  repeat
    a := randint(-6, 6); b := randint(-6, 6); c := randint(-6, 6); d := randint(-6, 6)
  until (a * d - b * c <> 0) and (b <> 0) and (c <> 0);
  text1 ::= 'Find the determinant:$$det(\matrix{' + st(a) + ' & ' + st(b) + '\cr ' + st(c) + ' & ' +
            st(d) + '})$$';
  prompt ::= 'det = ';
  answer := st(a * d - b * c);
  buff4 := 'n';
  buff1 := st(a * d + b * c);
  buff2 ::= 'The two products are subtracted, not added: $$ad-bc$$.';
  buff5 ::= 'The determinant of $$(\matrix{a & b\cr c & d})$$ is $$ad-bc$$.';
  solution ::= '$$' + st(a) + '*' + st(d) + '-(' + st(b) + ')*(' + st(c) + ')=' + answer + '$$.';
  type := 'R';
  key := 1002
end;
