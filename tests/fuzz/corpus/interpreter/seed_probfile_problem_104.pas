procedure greatest_common_divisor;
{ The greatest common divisor of two numbers built as g p and g q with p, q coprime. }
var g, p, q: integer;
begin
  g := randint(2, 12);
  repeat
    p := randint(2, 11);
    q := randint(2, 11)
  until (p <> q) and (gcd(p, q) = 1);
  text1 ::= 'Find the greatest common divisor of ' + st(g * p) + ' and ' + st(g * q) + '.';
  prompt ::= 'gcd = ';
  answer := st(g);
  buff4 := 'n';
  buff1 := st(g * p * q);
  buff2 ::= 'That is the least common multiple: the smallest number both divide. The greatest ' +
            'common divisor is the largest number that divides both.';
  buff5 ::= 'List the divisors of the smaller number and take the largest that also divides the other.';
  solution ::= '$$' + st(g * p) + '=' + st(g) + '*' + st(p) + '$$ and $$' + st(g * q) + '=' + st(g) +
               '*' + st(q) + '$$, and ' + st(p) + ' and ' + st(q) + ' have no common divisor but 1.';
  solution2 ::= '\cr So the greatest common divisor is ' + st(g) + '.';
  type := 'R';
  key := 104
end;
