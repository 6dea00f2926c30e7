procedure divide_rational_expressions;
{ (x + a)/(x + b) divided by (x + a)/(x + c) = (x + c)/(x + b). }
var a, b, c: integer;
begin
  repeat
    a := randint(-5, 5);
    b := randint(-5, 5);
    c := randint(-5, 5)
  until (a <> b) and (a <> c) and (b <> c);
  text1 ::= 'Divide and simplify:$$[x+' + st(a) + ']/[x+' + st(b) + ']\div [x+' + st(a) + ']/[x+' + st(c) + ']$$';
  answer ::= '$$[x+' + st(c) + ']/[x+' + st(b) + ']$$';
  buff4 := 'r';
  buff2 ::= 'Equal, but not simplified: cancel the common factor.';
  buff5 ::= 'Multiply by the reciprocal of the second fraction, then cancel.';
  solution ::= 'Multiply by the reciprocal: $$[x+' + st(a) + ']/[x+' + st(b) + ']*[x+' + st(c) + ']/[x+' + st(a) + ']$$.';
  solution2 ::= '\cr Cancel $$x+' + st(a) + '$$: ' + answer + '.';
  type := 'R';
  key := 603
end;
