procedure evaluate_function;
{ f(x) = a x^2 + b x + c at a whole x other than 0 and 1. }
var a, b, c, x: integer;
begin
  repeat
    a := randint(-4, 4)
  until (a <> 0) and (a <> 1);
  b := randint(-6, 6);
  c := randint(-9, 9);
  repeat
    x := randint(-4, 4)
  until (x <> 0) and (x <> 1);
  text1 ::= 'Let $$f(x)=' + st(a) + 'x^{2}+' + st(b) + 'x+' + st(c) + '$$. Find $$f(' + st(x) + ')$$.';
  prompt ::= 'f(' + st(x) + ') = ';
  answer := st(a * x * x + b * x + c);
  buff4 := 'n';
  buff1 := st(-(a * x * x) + b * x + c);
  buff2 ::= 'Square the number with its sign: $$(' + st(x) + ')^{2}=' + st(x * x) + '$$.';
  buff5 ::= 'Put ' + st(x) + ' in place of every x, in brackets.';
  solution ::= '$$f(' + st(x) + ')=' + st(a) + '*(' + st(x) + ')^{2}+' + st(b) + '*(' + st(x) + ')+' + st(c) + '$$';
  solution2 ::= '\cr $$=' + st(a * x * x) + '+' + st(b * x) + '+' + st(c) + '=' + answer + '$$.';
  type := 'R';
  key := 701
end;
