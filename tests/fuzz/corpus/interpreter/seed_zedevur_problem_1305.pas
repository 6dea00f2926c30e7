procedure integral_choice;
{ Multiple choice (kind N): the value of the integral of x^n from 0 to 1. }
var n: integer;
begin
  n := randint(2, 8);
  text1 ::= 'What is \int^{1}_{0}{x^{' + st(n) + '} dx} ?';
  text2 ::= '$$[1]/[' + st(n + 1) + ']$$';
  text3 ::= '$$[1]/[' + st(n) + ']$$';
  text4 ::= st(n);
  text5 ::= '$$[1]/[' + st(n - 1) + ']$$';
  text6 ::= '1';
  answer := '1';
  buff5 ::= 'An antiderivative of $$x^{' + st(n) + '}$$ is $$[x^{' + st(n + 1) + '}]/[' + st(n + 1) + ']$$.';
  solution ::= '$$[x^{' + st(n + 1) + '}]/[' + st(n + 1) + ']$$ \vert^{1}_{0} = ' + text2 + '.';
  type := 'N';
  key := 1305
end;
