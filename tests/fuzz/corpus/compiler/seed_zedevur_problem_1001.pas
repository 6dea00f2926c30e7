procedure matrix_product;
{ The product of two 2 by 2 matrices with small entries, typed with F5 (Tab adds a cell). }
var a, b, c, d, e, f, g, h: integer;
begin
  a := randint(-3, 4); b := randint(-3, 4); c := randint(-3, 4); d := randint(1, 4);
  e := randint(-3, 4); f := randint(1, 4); g := randint(-3, 4); h := randint(-3, 4);
  if a = 0 then a := 2;
  if h = 0 then h := -1;
  text1 ::= 'Multiply:$$(\matrix{' + st(a) + ' & ' + st(b) + '\cr ' + st(c) + ' & ' + st(d) + '})' +
            '(\matrix{' + st(e) + ' & ' + st(f) + '\cr ' + st(g) + ' & ' + st(h) + '})$$\cr ' +
            'Type the matrix with F5: Tab starts the next entry of a row, Down goes to the next row.';
  prompt ::= '';
  answer ::= '(\matrix{' + st(a * e + b * g) + ' & ' + st(a * f + b * h) + '\cr ' + st(c * e + d * g) +
             ' & ' + st(c * f + d * h) + '})';
  buff4 := 'm';
  buff1 ::= '(\matrix{' + st(a * e) + ' & ' + st(b * f) + '\cr ' + st(c * g) + ' & ' + st(d * h) + '})';
  buff2 ::= 'Matrices do not multiply entry by entry: each entry is a row of the first times a column of the second.';
  buff5 ::= 'The entry in row i and column j is row i of the first matrix times column j of the second.';
  solution ::= 'Row 1 times column 1: $$' + st(a) + '*' + st(e) + '+' + st(b) + '*' + st(g) + '=' +
               st(a * e + b * g) + '$$, and so on for the other three entries.';
  solution2 ::= '\cr The product is ' + answer + '.';
  type := 'R';
  key := 1001
end;
