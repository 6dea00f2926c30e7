procedure derivative_of_a_polynomial;
{ d/dx (a x^n + b x^2 + c x + d) with n from 3 to 6. }
var a, n, b, c, d: integer;
begin
  repeat a := randint(-5, 5) until (a <> 0) and (a <> 1);
  n := randint(3, 6);
  repeat b := randint(-6, 6) until b <> 0;
  c := randint(-9, 9);
  d := randint(1, 9);
  text1 ::= 'Differentiate:$$f(x)=' + st(a) + 'x^{' + st(n) + '}+' + st(b) + 'x^{2}+' + st(c) + 'x+' + st(d) + '$$';
  prompt ::= 'f''(x) = ';
  answer ::= '$$' + st(a * n) + 'x^{' + st(n - 1) + '}+' + st(2 * b) + 'x+' + st(c) + '$$';
  buff4 := 'e';
  buff1 ::= '$$' + st(a * n) + 'x^{' + st(n) + '}+' + st(2 * b) + 'x^{2}+' + st(c) + 'x$$';
  buff2 ::= 'The coefficients are right, but each exponent must also go down by one.';
  buff5 ::= 'The power rule: the derivative of $$x^{n}$$ is $$nx^{n-1}$$, and a constant has derivative 0.';
  solution ::= 'Term by term with the power rule:';
  solution2 ::= '\cr ' + answer + '.';
  help ::= 'd/dx x^n = n x^{n-1}.';
  type := 'R';
  key := 1201
end;
