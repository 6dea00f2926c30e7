procedure fraction_quotient;
{ Divide two fractions and reduce: a/b divided by c/d is ad/bc. The fractions given are in
  lowest terms and the quotient is not a whole number. }
var a, b, c, d, n, m, g: integer;
begin
  repeat
    b := randint(2, 9);
    a := randint(1, 9);
    d := randint(2, 9);
    c := randint(1, 9);
    n := a * d;
    m := b * c;
    g := gcd(n, m)
  until (gcd(a, b) = 1) and (gcd(c, d) = 1) and (a <> b) and (c <> d) and (m div g > 1) and (g > 1);
  text1 ::= 'Divide and give the result in lowest terms:$$[' + st(a) + ']/[' + st(b) + ']\div [' +
            st(c) + ']/[' + st(d) + ']$$';
  answer ::= '{' + st(n div g) + '\over ' + st(m div g) + '}';
  buff4 := 'r';
  buff2 ::= 'The value is right, but the fraction is not in lowest terms: divide top and bottom by ' +
            st(g) + '.';
  buff5 ::= 'To divide by a fraction, multiply by its reciprocal: turn the second fraction upside down.';
  solution ::= 'Multiply by the reciprocal: $$[' + st(a) + ']/[' + st(b) + ']*[' + st(d) + ']/[' +
               st(c) + ']=[' + st(n) + ']/[' + st(m) + ']$$.';
  solution2 ::= '\cr Divide top and bottom by their greatest common divisor ' + st(g) + ': ' + answer + '.';
  help ::= '{a \over b} \div {c \over d} = {a \over b} \cdot {d \over c}. Type a fraction with F3: the ' +
           'numerator, Down, the denominator.';
  type := 'R';
  key := 102
end;
