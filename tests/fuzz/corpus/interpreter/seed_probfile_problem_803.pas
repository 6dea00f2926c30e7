procedure expand_logarithm;
{ ln(x^a y^b) = a ln x + b ln y. }
var a, b: integer;
begin
  a := randint(2, 5);
  b := randint(2, 5);
  text1 ::= 'Write as a sum of multiples of ln x and ln y:$$ln(x^{' + st(a) + '}y^{' + st(b) + '})$$';
  prompt ::= '';
  answer ::= st(a) + 'ln x+' + st(b) + 'ln y';
  buff4 := 'e';
  buff1 ::= 'ln x+ln y';
  buff2 ::= 'The exponents are missing: $$ln(x^{a})=a ln x$$.';
  buff5 ::= 'The logarithm of a product is the sum of the logarithms; an exponent comes out in front.';
  solution ::= '$$ln(x^{' + st(a) + '}y^{' + st(b) + '})=ln(x^{' + st(a) + '})+ln(y^{' + st(b) + '})$$';
  solution2 ::= '\cr $$=' + st(a) + 'lnx+' + st(b) + 'lny$$.';
  type := 'R';
  key := 803
end;
