procedure fraction_sum;
{ Add two fractions and give the sum in lowest terms. The fractions given are in lowest terms
  and have different denominators. }
var a, b, c, d, n, m, g: integer;
begin
  repeat
    b := randint(2, 9);
    d := randint(2, 9);
    a := randint(1, b - 1);
    c := randint(1, d - 1)
  until (b <> d) and (gcd(a, b) = 1) and (gcd(c, d) = 1);
  n := a * d + c * b;
  m := b * d;
  g := gcd(n, m);
  n := n div g;
  m := m div g;
  { [p]/[q] between $$ and $$ is a stacked fraction, and so is p \over q in a group. }
  text1 ::= 'Add and reduce to lowest terms:  $$[' + st(a) + ']/[' + st(b) + ']+[' + st(c) +
            ']/[' + st(d) + ']$$';
  answer ::= '{' + st(n) + '\over ' + st(m) + '}';
  buff1 := st(n) + '/' + st(m);
  solution ::= 'Over the common denominator ' + st(b * d) + ' the sum is {' +
               st(a * d + c * b) + '\over ' + st(b * d) + '}, which reduces to ' + answer + '.';
  help ::= 'F3 starts a fraction: type the numerator, Down, then the denominator.';
  type := 'R';
  key := 5
end;
