procedure antiderivative_of_a_polynomial;
{ The antiderivative of a n x^(n-1) + 2 b x + c, with the constant of integration. }
var a, n, b, c: integer;
begin
  repeat a := randint(-4, 4) until (a <> 0) and (a <> 1);
  n := randint(3, 5);
  repeat b := randint(-5, 5) until b <> 0;
  repeat c := randint(-9, 9) until c <> 0;
  text1 ::= 'Find the antiderivative, with the constant C:\cr \int{$$' + st(a * n) + 'x^{' + st(n - 1) + '}+' +
            st(2 * b) + 'x+' + st(c) + '$$ dx}';
  prompt ::= '';
  answer ::= '$$' + st(a) + 'x^{' + st(n) + '}+' + st(b) + 'x^{2}+' + st(c) + 'x+C$$';
  buff4 := 'e';
  buff1 ::= '$$' + st(a) + 'x^{' + st(n) + '}+' + st(b) + 'x^{2}+' + st(c) + 'x$$';
  buff2 ::= 'Right, but every antiderivative is found only up to a constant: add + C.';
  buff5 ::= 'The antiderivative of $$x^{n}$$ is $$[x^{n+1}]/[n+1]$$: raise the exponent, then divide by it.';
  solution ::= 'Term by term: raise each exponent by one and divide by the new exponent.';
  solution2 ::= '\cr ' + answer + '.';
  help ::= 'Check an antiderivative by differentiating it.';
  type := 'R';
  key := 1301
end;
