procedure polynomial_truths;
{ Selective choice about the degree and the roots of p(x) = (x - a)^2 (x + b). }
var a, b: integer;
begin
  a := randint(1, 6);
  repeat
    b := randint(1, 6)
  until b <> a;
  text1 ::= 'Let $$p(x)=(x-' + st(a) + ')^{2}(x+' + st(b) + ')$$. True (Y) or false (N)?';
  text2 ::= 'p has degree 3.';
  text3 ::= 'p(' + st(a) + ') = 0';
  text4 ::= 'p(' + st(b) + ') = 0';
  text5 ::= 'The constant term of p is ' + st(a * a * b) + '.';
  text6 ::= 'p has three different roots.';
  answer := 'YYNYN';
  buff5 ::= 'The roots are where a factor is 0: x = ' + st(a) + ' (twice) and x = ' + st(-b) + '.';
  solution ::= 'The factors give the roots ' + st(a) + ', ' + st(a) + ' and ' + st(-b) + ', so there are two different roots.';
  solution2 ::= '\cr The constant term is $$(-' + st(a) + ')^{2}*' + st(b) + '=' + st(a * a * b) + '$$.';
  type := 'S';
  key := 505
end;
