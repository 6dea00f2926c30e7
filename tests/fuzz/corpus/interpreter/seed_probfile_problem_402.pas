procedure fractional_power;
{ b^(p/q) with b a perfect q-th power: 8^(2/3) and the like. }
var r, q, p, b, k, v: integer;
begin
  q := randint(2, 3);
  if q = 2 then r := randint(2, 9) else r := randint(2, 4);
  repeat
    p := randint(1, 3)
  until gcd(p, q) = 1;
  b := 1;
  for k := 1 to q do b := b * r;
  v := 1;
  for k := 1 to p do v := v * r;
  text1 ::= 'Work out:$$' + st(b) + '^{[' + st(p) + ']/[' + st(q) + ']}$$';
  answer := st(v);
  buff4 := 'n';
  buff5 ::= 'The denominator of the exponent is a root, the numerator a power: take the root first.';
  solution ::= 'The ' + st(q) + '-th root of ' + st(b) + ' is ' + st(r) + '.';
  solution2 ::= '\cr Raised to the power ' + st(p) + ': $$' + st(r) + '^{' + st(p) + '}=' + st(v) + '$$.';
  help ::= 'b^{p/q} is the q-th root of b, raised to the power p.';
  type := 'R';
  key := 402
end;
