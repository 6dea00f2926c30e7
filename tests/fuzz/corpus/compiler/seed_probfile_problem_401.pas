procedure simplify_square_root;
{ The square root of k^2 m with m free of squares and k at least 2: the answer is k times the
  root of m. }
var k, m: integer;
begin
  k := randint(2, 6);
  m := rand([2, 3, 5, 6, 7, 10, 11]);
  text1 ::= 'Simplify:$$\{' + st(k * k * m) + '\}$$';
  answer ::= st(k) + '\sqrt{' + st(m) + '}';
  buff4 := 'e';
  buff5 ::= 'Look for the largest square that divides ' + st(k * k * m) + '.';
  buff1 := '';
  solution ::= '$$' + st(k * k * m) + '=' + st(k * k) + '*' + st(m) + '$$, and ' + st(k * k) +
               ' is the square of ' + st(k) + '.';
  solution2 ::= '\cr So $$\{' + st(k * k * m) + '\}=\{' + st(k * k) + '\}*\{' + st(m) + '\}$$ = ' + answer + '.';
  help ::= '\sqrt{ab} = \sqrt{a} \sqrt{b}. Type a root with F4.';
  type := 'R';
  key := 401
end;
