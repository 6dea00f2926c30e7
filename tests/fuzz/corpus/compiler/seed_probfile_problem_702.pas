procedure compose_functions;
{ f(g(x)) for f(x) = a x + b and g(x) = x^2 + c. }
var a, b, c: integer;
begin
  repeat
    a := randint(-5, 5)
  until (a <> 0) and (a <> 1);
  b := randint(-9, 9);
  repeat
    c := randint(-5, 5)
  until c <> 0;
  text1 ::= 'Let $$f(x)=' + st(a) + 'x+' + st(b) + '$$ and $$g(x)=x^{2}+' + st(c) + '$$. Find $$f(g(x))$$.';
  prompt ::= 'f(g(x)) = ';
  answer ::= '$$' + st(a) + 'x^{2}+' + st(a * c + b) + '$$';
  buff4 := 'e';
  buff1 ::= '$$' + st(a * a) + 'x^{2}+' + st(2 * a * b) + 'x+' + st(b * b + c) + '$$';
  buff2 ::= 'That is g(f(x)): in f(g(x)) the function g acts first, and f is applied to its result.';
  buff5 ::= 'Put the whole of g(x) in place of x in f.';
  solution ::= '$$f(g(x))=' + st(a) + '(x^{2}+' + st(c) + ')+' + st(b) + '$$';
  solution2 ::= '\cr $$=' + st(a) + 'x^{2}+' + st(a * c + b) + '$$.';
  type := 'R';
  key := 702
end;
