procedure slope_of_a_tangent;
{ The slope of the tangent to x^3 + b x at x = a, written with an evaluation bar. }
var b, a: integer;
begin
  b := randint(-6, 6);
  repeat a := randint(-3, 3) until a <> 0;
  text1 ::= 'Find the slope of the tangent to $$y=x^{3}+' + st(b) + 'x$$ at the point where x = ' + st(a) + '.';
  prompt ::= 'slope = ';
  answer := st(3 * a * a + b);
  buff4 := 'n';
  buff1 := st(a * a * a + b * a);
  buff2 ::= 'That is the height of the curve at x = ' + st(a) + '; the slope is the value of the derivative there.';
  buff5 ::= 'Differentiate first, then put x = ' + st(a) + ' into the derivative.';
  solution ::= '$$y''=3x^{2}+' + st(b) + '$$.';
  solution2 ::= '\cr ' + '(3x^2 + ' + st(b) + ')\vert^{}_{x=' + st(a) + '} = ' + answer + '.';
  type := 'R';
  key := 1203
end;
