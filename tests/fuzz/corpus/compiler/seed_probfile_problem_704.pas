procedure inverse_function;
{ The inverse of f(x) = a x + b. }
var a, b: integer;
begin
  repeat
    a := randint(2, 9)
  until a <> 1;
  repeat
    b := randint(-9, 9)
  until b <> 0;
  text1 ::= 'Find the inverse function of $$f(x)=' + st(a) + 'x+' + st(b) + '$$.';
  prompt ::= 'f^{-1}(x) = ';
  answer ::= '$$[x-' + st(b) + ']/[' + st(a) + ']$$';
  buff4 := 'e';
  buff1 ::= '$$[1]/[' + st(a) + 'x+' + st(b) + ']$$';
  buff2 ::= 'That is the reciprocal 1/f(x), not the inverse function: the inverse undoes f.';
  buff5 ::= 'Write y = f(x) and solve for x; then name the variable x again.';
  solution ::= 'From $$y=' + st(a) + 'x+' + st(b) + '$$: $$x=[y-' + st(b) + ']/[' + st(a) + ']$$.';
  solution2 ::= '\cr So the inverse is ' + answer + '.';
  type := 'R';
  key := 704
end;
