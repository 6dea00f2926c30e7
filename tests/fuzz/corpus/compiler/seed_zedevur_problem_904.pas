procedure trigonometric_identity;
{ (1 - cos^2 x) / sin x simplifies to sin x; a coefficient a scales it. }
var a: integer;
begin
  a := randint(2, 7);
  text1 ::= 'Simplify:$$[' + st(a) + '-' + st(a) + 'cos^{2}x]/[sinx]$$';
  prompt ::= '';
  answer ::= st(a) + 'sin x';
  buff4 := 'e';
  buff1 ::= st(a) + 'cos x';
  buff2 ::= 'Close, but $$1-cos^{2}x$$ is $$sin^{2}x$$: dividing it by sin x leaves a sine.';
  buff5 ::= 'Use $$sin^{2}x+cos^{2}x=1$$.';
  solution ::= '$$' + st(a) + '-' + st(a) + 'cos^{2}x=' + st(a) + '(1-cos^{2}x)=' + st(a) + 'sin^{2}x$$.';
  solution2 ::= '\cr Divided by sin x: ' + answer + '.';
  help ::= 'Type sin x as the letters s, i, n, a space and x.';
  type := 'R';
  key := 904
end;
