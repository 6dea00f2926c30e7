procedure add_rational_expressions;
{ 1/(x + a) + 1/(x + b) = (2x + a + b) / ((x + a)(x + b)). }
var a, b: integer;
begin
  repeat
    a := randint(-6, 6);
    b := randint(-6, 6)
  until (a <> b) and (a + b <> 0);
  text1 ::= 'Write as one fraction:$$[1]/[x+' + st(a) + ']+[1]/[x+' + st(b) + ']$$';
  answer ::= '$$[2x+' + st(a + b) + ']/[(x+' + st(a) + ')(x+' + st(b) + ')]$$';
  buff4 := 'e';
  buff1 ::= '$$[2]/[2x+' + st(a + b) + ']$$';
  buff2 ::= 'Fractions do not add by adding tops and bottoms: find the common denominator first.';
  buff5 ::= 'The common denominator is $$(x+' + st(a) + ')(x+' + st(b) + ')$$.';
  solution ::= 'Over the common denominator: $$[(x+' + st(b) + ')+(x+' + st(a) + ')]/[(x+' + st(a) + ')(x+' + st(b) + ')]$$.';
  solution2 ::= '\cr That is ' + answer + '.';
  type := 'R';
  key := 602
end;
