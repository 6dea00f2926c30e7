procedure factor_completely;
{ k x^2 - k a^2 = k (x - a)(x + a): a common factor first, then a difference of squares. }
var k, a: integer;
begin
  k := randint(2, 7);
  a := randint(2, 9);
  text1 ::= 'Factor completely:$$' + st(k) + 'x^{2}-' + st(k * a * a) + '$$';
  answer ::= '$$' + st(k) + '(x-' + st(a) + ')(x+' + st(a) + ')$$';
  buff4 := 'f';
  buff2 ::= 'Equal, but not factored completely: $x^2-' + st(a * a) + '$ is a difference of squares.';
  buff5 ::= 'Take out the common factor ' + st(k) + ' first.';
  solution ::= 'Common factor: $$' + st(k) + '(x^{2}-' + st(a * a) + ')$$.';
  solution2 ::= '\cr Difference of squares: ' + answer + '.';
  help ::= 'a^2 - b^2 = (a-b)(a+b).';
  type := 'R';
  key := 502
end;
