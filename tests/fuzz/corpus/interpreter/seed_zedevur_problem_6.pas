procedure power_rules;
{ Simplify a product of powers of x. }
var m, n: integer;
begin
  m := randint(2, 7);
  n := randint(2, 7);
  text1 ::= 'Simplify:  $$x^{' + st(m) + '}*x^{' + st(n) + '}$$';
  answer ::= 'x^{' + st(m + n) + '}';
  solution ::= 'Powers of the same base multiply by adding their exponents:  $$x^{' + st(m) +
               '}*x^{' + st(n) + '}=x^{' + st(m + n) + '}$$';
  help ::= 'Ctrl+Up after the x starts its exponent.';
  type := 'R';
  key := 6
end;
