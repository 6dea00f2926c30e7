procedure degrees_to_radians;
{ An angle in degrees, a multiple of 15 that is not a multiple of 180, in radians as a
  reduced multiple of pi. }
var d, n, m, g: integer;
begin
  repeat
    d := 15 * randint(1, 23)
  until d mod 180 <> 0;
  g := gcd(d, 180);
  n := d div g;
  m := 180 div g;
  text1 ::= 'Write ' + st(d) + '\circ in radians, as a fraction times \pi in lowest terms. Type \pi with the key ~.';
  prompt ::= '\alpha = ';
  if n = 1 then answer ::= '{\pi \over ' + st(m) + '}'
  else answer ::= '{' + st(n) + '\pi \over ' + st(m) + '}';
  { Not kind r: a multiple of pi is no whole number, so it never counts as reduced. }
  buff4 := 'e';
  buff5 ::= 'Multiply the degrees by {\pi \over 180}.';
  solution ::= '$$' + st(d) + '*[~]/[180]$$ = ' + answer + '.';
  type := 'R';
  key := 902
end;
