procedure square_of_sum;
{ Expand the square of a binomial. }
var a: integer;
begin
  a := randint(2, 9);
  text1 ::= 'Expand:  $(x+' + st(a) + ')^2$';
  answer ::= '$x^2+' + st(2 * a) + 'x+' + st(a * a) + '$';
  solution ::= '$$(x+a)^2=x^2+2ax+a^2$$ with $$a=' + st(a) + '$$.';
  type := 'R';
  key := 8
end;
