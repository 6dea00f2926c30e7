procedure roots_then_factors;
{ Two parts written out with eject: the roots of x^2 - (a+b)x + ab, then its factored form. }
var a, b: integer;
begin
  repeat
    a := randint(-8, 8);
    b := randint(-8, 8)
  until (a <> b) and (a <> 0) and (b <> 0) and (a + b <> 0);
  text1 ::= '\blue{Part A.} Find both roots of $$x^{2}+' + st(-(a + b)) + 'x+' + st(a * b) +
            '=0$$and write them separated by a comma.';
  prompt ::= 'x = ';
  answer := st(a) + ', ' + st(b);
  buff4 := 's';
  buff1 := st(-a) + ', ' + st(-b);
  buff2 ::= 'The signs are reversed: a factor x - r belongs to the root r.';
  buff5 ::= 'Look for two numbers with product ' + st(a * b) + ' and sum ' + st(a + b) + '.';
  solution ::= 'The numbers ' + st(a) + ' and ' + st(b) + ' have product ' + st(a * b) + ' and sum ' + st(a + b) + '.';
  solution2 ::= '\cr So the roots are ' + answer + '.';
  help ::= 'If r and s are the roots, x^2 - (r+s)x + rs = 0.';
  part := 'A';
  type := 'R';
  key := 504;
  eject;
  text1 ::= '\blue{Part B.} Now write $$x^{2}+' + st(-(a + b)) + 'x+' + st(a * b) + '$$ as a product of two factors.';
  prompt ::= '';
  answer ::= '$$(x-' + st(a) + ')(x-' + st(b) + ')$$';
  buff4 := 'f';
  buff1 := '';
  buff2 ::= 'The same polynomial, but not as a product.';
  buff5 ::= 'Each root r gives a factor x - r.';
  solution ::= 'The roots ' + st(a) + ' and ' + st(b) + ' give the factors $$x-' + st(a) + '$$ and $$x-' + st(b) + '$$.';
  solution2 ::= '';
  part := 'B'
end;
