procedure integration_by_substitution;
{ The integral of 2 a x (a x^2 + b)^n by the substitution u = a x^2 + b. The numbers stay
  small so that the antiderivative stays small near x = 0.5, where a forgotten or extra
  constant must still show. }
var a, b, n: integer;
begin
  a := randint(1, 2);
  repeat b := randint(-2, 2) until b <> 0;
  n := randint(2, 3);
  text1 ::= 'Find the antiderivative, with the constant C:\cr \int{$$' + st(2 * a) + 'x(' + st(a) + 'x^{2}+' + st(b) +
            ')^{' + st(n) + '}$$ dx}';
  prompt ::= '';
  answer ::= '$$[(' + st(a) + 'x^{2}+' + st(b) + ')^{' + st(n + 1) + '}]/[' + st(n + 1) + ']+C$$';
  buff4 := 'e';
  buff1 ::= '$$[(' + st(a) + 'x^{2}+' + st(b) + ')^{' + st(n + 1) + '}]/[' + st(n + 1) + ']$$';
  buff2 ::= 'Right, but add the constant of integration + C.';
  buff5 ::= 'Substitute $$u=' + st(a) + 'x^{2}+' + st(b) + '$$: then $$du=' + st(2 * a) + 'xdx$$.';
  solution ::= 'With $$u=' + st(a) + 'x^{2}+' + st(b) + '$$ the integral becomes the integral of $$u^{' + st(n) +
               '}du$$.';
  solution2 ::= '\cr That is $$[u^{' + st(n + 1) + '}]/[' + st(n + 1) + ']+C$$ = ' + answer + '.';
  type := 'R';
  key := 1304
end;
