procedure defined_products;
{ Multiple choice: which product of matrices of the given sizes is defined. }
var m, n, p: integer;
begin
  m := randint(2, 4);
  repeat n := randint(2, 5) until n <> m;
  repeat p := randint(2, 5) until (p <> n) and (p <> m);
  text1 ::= 'A is a ' + st(m) + '\cdot ' + st(n) + ' matrix and B a ' + st(n) + '\cdot ' + st(p) +
            ' matrix. Which statement is true?';
  text2 ::= 'AB is defined and has size ' + st(m) + '\cdot ' + st(p) + '.';
  text3 ::= 'AB is defined and has size ' + st(n) + '\cdot ' + st(n) + '.';
  text4 ::= 'BA is defined and has size ' + st(p) + '\cdot ' + st(m) + '.';
  text5 ::= 'A + B is defined.';
  text6 ::= 'AB is not defined.';
  answer := '1';
  buff5 ::= 'A product is defined when the first matrix has as many columns as the second has rows.';
  solution ::= 'A has ' + st(n) + ' columns and B has ' + st(n) + ' rows, so AB is defined, with ' + st(m) +
               ' rows and ' + st(p) + ' columns.';
  type := 'M';
  key := 1005
end;
