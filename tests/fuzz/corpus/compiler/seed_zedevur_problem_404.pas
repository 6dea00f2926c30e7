procedure rationalize_denominator;
{ a / sqrt(b) = a sqrt(b) / b, with b free of squares and a not a multiple of b. }
var a, b, g: integer;
begin
  b := rand([2, 3, 5, 6, 7]);
  repeat
    a := randint(1, 9)
  until a mod b <> 0;
  g := gcd(a, b);
  text1 ::= 'Rewrite with no root in the denominator, in lowest terms:$$[' + st(a) + ']/[\{' + st(b) + '\}]$$';
  if g = b then answer ::= st(a div b) + '\sqrt{' + st(b) + '}'
  else answer ::= '{' + st(a div g) + '\sqrt{' + st(b) + '}\over ' + st(b div g) + '}';
  buff4 := 'e';
  buff5 ::= 'Multiply top and bottom by $\sqrt{' + st(b) + '}$: the bottom becomes ' + st(b) + '.';
  solution ::= '$$[' + st(a) + ']/[\{' + st(b) + '\}]*[\{' + st(b) + '\}]/[\{' + st(b) + '\}]=[' + st(a) +
               '\{' + st(b) + '\}]/[' + st(b) + ']$$';
  solution2 ::= '\cr In lowest terms: ' + answer + '.';
  help ::= '\sqrt{b} \cdot \sqrt{b} = b.';
  type := 'R';
  key := 404
end;
