procedure factor_trinomial;
{ x^2 + (a+b) x + a b with a, b distinct, not 0 and not opposite (no middle term 0). }
var a, b: integer;
begin
  repeat
    a := randint(-7, 7);
    b := randint(-7, 7)
  until (a <> 0) and (b <> 0) and (a <> b) and (a + b <> 0);
  text1 ::= 'Factor:$$x^{2}+' + st(a + b) + 'x+' + st(a * b) + '$$';
  answer ::= '$$(x+' + st(a) + ')(x+' + st(b) + ')$$';
  buff4 := 'f';
  buff2 ::= 'That is the same polynomial, but not written as a product of factors.';
  buff5 ::= 'Find two numbers whose product is ' + st(a * b) + ' and whose sum is ' + st(a + b) + '.';
  solution ::= 'The numbers ' + st(a) + ' and ' + st(b) + ' have product ' + st(a * b) + ' and sum ' + st(a + b) + '.';
  solution2 ::= '\cr So the polynomial is ' + answer + '.';
  help ::= 'x^2 + (a+b)x + ab = (x+a)(x+b).';
  type := 'R';
  key := 501
end;
