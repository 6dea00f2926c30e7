procedure definite_integral_value;
{ The integral of 3 a x^2 + 2 b x from p to q, worked with an evaluation bar. }
var a, b, p, q, F: integer;
begin
  repeat a := randint(-2, 3) until a <> 0;
  b := randint(-3, 3);
  p := randint(-2, 1);
  q := p + randint(1, 3);
  F := a * (q * q * q - p * p * p) + b * (q * q - p * p);
  text1 ::= 'Work out:\cr \int^{' + st(q) + '}_{' + st(p) + '}{$$' + st(3 * a) + 'x^{2}+' + st(2 * b) + 'x$$ dx}';
  prompt ::= 'I = ';
  answer := st(F);
  buff4 := 'n';
  buff5 ::= 'Find an antiderivative F, then work out F(' + st(q) + ') - F(' + st(p) + ').';
  solution ::= 'An antiderivative is $$F(x)=' + st(a) + 'x^{3}+' + st(b) + 'x^{2}$$.';
  solution2 ::= '\cr $$(' + st(a) + 'x^{3}+' + st(b) + 'x^{2})$$\vert^{' + st(q) + '}_{' + st(p) + '} = ' +
                st(a * q * q * q + b * q * q) + ' - (' + st(a * p * p * p + b * p * p) + ') = ' + answer + '.';
  type := 'R';
  key := 1302
end;
