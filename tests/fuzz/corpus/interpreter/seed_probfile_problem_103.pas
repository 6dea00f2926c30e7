procedure reduce_fraction;
{ Reduce a fraction n/m = (k p)/(k q) with p/q in lowest terms and k at least 2. }
var p, q, k: integer;
begin
  repeat
    p := randint(1, 12);
    q := randint(2, 15)
  until (gcd(p, q) = 1) and (p <> q);
  k := randint(2, 9);
  text1 ::= 'Write in lowest terms:$$[' + st(k * p) + ']/[' + st(k * q) + ']$$';
  answer ::= '{' + st(p) + '\over ' + st(q) + '}';
  buff4 := 'r';
  buff2 ::= 'Equal, but still not in lowest terms: look for a common divisor of top and bottom.';
  buff5 ::= 'Reducing does not change the value. Divide top and bottom by the same number.';
  solution ::= 'The greatest common divisor of ' + st(k * p) + ' and ' + st(k * q) + ' is ' +
               st(gcd(k * p, k * q)) + '.';
  solution2 ::= '\cr Dividing top and bottom by it gives ' + answer + '.';
  help ::= 'A fraction is in lowest terms when its numerator and denominator have no common divisor but 1.';
  type := 'R';
  key := 103
end;
