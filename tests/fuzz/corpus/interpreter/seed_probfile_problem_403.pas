procedure power_of_a_product;
{ (x^a y^b)^c / (x^d) with exponents that leave positive powers. }
var a, b, c, d: integer;
begin
  a := randint(2, 4);
  b := randint(2, 4);
  c := randint(2, 3);
  d := randint(1, a * c - 1);
  text1 ::= 'Simplify to one power of x times one power of y:$$[(x^{' + st(a) + '}y^{' + st(b) +
            '})^{' + st(c) + '}]/[x^{' + st(d) + '}]$$';
  answer ::= 'x^{' + st(a * c - d) + '}y^{' + st(b * c) + '}';
  buff4 := 'e';
  buff1 ::= 'x^{' + st(a + c - d) + '}y^{' + st(b + c) + '}';
  buff2 ::= 'A power of a power multiplies the exponents: $(x^{' + st(a) + '})^{' + st(c) + '}$ is $x^{' +
            st(a * c) + '}$, not $x^{' + st(a + c) + '}$.';
  buff5 ::= 'Raise each factor to the power ' + st(c) + ', then subtract exponents to divide.';
  solution ::= 'First $$(x^{' + st(a) + '}y^{' + st(b) + '})^{' + st(c) + '}=x^{' + st(a * c) + '}y^{' +
               st(b * c) + '}$$.';
  solution2 ::= '\cr Dividing by $x^{' + st(d) + '}$ subtracts ' + st(d) + ' from the exponent of x: ' + answer + '.';
  help ::= '(ab)^n = a^n b^n, (a^m)^n = a^{mn}, a^m / a^n = a^{m-n}.';
  type := 'R';
  key := 403
end;
