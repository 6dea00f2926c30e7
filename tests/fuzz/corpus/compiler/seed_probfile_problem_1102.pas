procedure limit_at_infinity;
{ (a x^2 + b)/(c x^2 + d x) as x grows: a/c, a fraction in lowest terms. }
var a, b, c, d, g: integer;
begin
  repeat
    a := randint(1, 9); c := randint(2, 9)
  until (a mod c <> 0) and (c mod a <> 0);
  b := randint(1, 9);
  d := randint(1, 9);
  g := gcd(a, c);
  text1 ::= 'Find the limit: \lim{x\to \inf } $$[' + st(a) + 'x^{2}+' + st(b) + ']/[' + st(c) + 'x^{2}+' +
            st(d) + 'x]$$';
  prompt ::= 'L = ';
  answer ::= '{' + st(a div g) + '\over ' + st(c div g) + '}';
  buff4 := 'r';
  buff2 ::= 'The value is right; write it in lowest terms.';
  buff5 ::= 'Divide the top and the bottom by $$x^{2}$$: the other terms tend to 0.';
  solution ::= 'Dividing by $$x^{2}$$: $$[' + st(a) + '+[' + st(b) + ']/[x^{2}]]/[' + st(c) + '+[' + st(d) +
               ']/[x]]$$.';
  solution2 ::= '\cr As x grows this tends to ' + answer + '.';
  type := 'R';
  key := 1102
end;
