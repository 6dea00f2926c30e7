procedure reduce_rational_expression;
{ (x^2 - a^2) / (x^2 + (b - a) x - a b) = (x + a) / (x + b), with a, b distinct and not 0. }
var a, b: integer;
begin
  repeat
    a := randint(-6, 6);
    b := randint(-6, 6)
  until (a <> 0) and (b <> 0) and (a <> b) and (b <> -a) and (b - a <> 0);
  text1 ::= 'Reduce to lowest terms:$$[x^{2}-' + st(a * a) + ']/[x^{2}+' + st(b - a) + 'x+' + st(-(a * b)) + ']$$';
  answer ::= '$$[x+' + st(a) + ']/[x+' + st(b) + ']$$';
  buff4 := 'r';
  buff2 ::= 'Equal, but not in lowest terms: top and bottom still share the factor $$x-' + st(a) + '$$.';
  buff5 ::= 'Factor the numerator and the denominator, then cancel the common factor.';
  solution ::= 'Factored: $$[(x-' + st(a) + ')(x+' + st(a) + ')]/[(x-' + st(a) + ')(x+' + st(b) + ')]$$.';
  solution2 ::= '\cr Cancelling $$x-' + st(a) + '$$ leaves ' + answer + '.';
  help ::= 'Only common \red{factors} cancel, never terms of a sum.';
  type := 'R';
  key := 601
end;
