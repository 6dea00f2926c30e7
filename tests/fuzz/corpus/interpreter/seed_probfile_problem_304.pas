procedure quadratic_inequality;
{ (x - a)(x - b) > 0 with a < b: outside the roots. }
var a, b: integer;
begin
  a := randint(-6, 2);
  b := a + randint(2, 6);
  text1 ::= 'Solve the inequality:$$(x-' + st(a) + ')(x-' + st(b) + ')>0$$Write two inequalities ' +
            'joined by "or", such as x<1 or x>2.';
  prompt ::= '';
  answer := 'x<' + st(a) + ' or x>' + st(b);
  buff4 := 'q';
  buff1 := st(a) + '<x<' + st(b);
  buff2 ::= 'Between the roots the two factors have opposite signs, so the product is negative there; it is positive outside.';
  buff5 ::= 'The product is 0 at x = ' + st(a) + ' and x = ' + st(b) + '; test one number in each of the three pieces.';
  solution ::= 'The roots ' + st(a) + ' and ' + st(b) + ' cut the line into three pieces.';
  solution2 ::= '\cr Testing a number in each piece: the product is positive left of ' + st(a) +
                ' and right of ' + st(b) + '.';
  solution3 ::= '\cr So ' + answer + '.';
  type := 'R';
  key := 304
end;
