procedure integer_roots_of_a_cubic;
{ The three distinct whole roots of a cubic given in expanded form. }
var a, b, c: integer;
begin
  repeat
    a := randint(-4, 4);
    b := randint(-4, 4);
    c := randint(-4, 4)
  until (a < b) and (b < c) and (a <> 0) and (b <> 0) and (c <> 0);
  text1 ::= 'List all roots of the polynomial, separated by commas:$$x^{3}+' + st(-(a + b + c)) + 'x^{2}+' +
            st(a * b + b * c + a * c) + 'x+' + st(-(a * b * c)) + '$$They are whole numbers.';
  prompt ::= 'x = ';
  answer := st(a) + ', ' + st(b) + ', ' + st(c);
  buff4 := 'L';
  buff5 ::= 'A whole root divides the constant term ' + st(-(a * b * c)) + ': try its divisors.';
  solution ::= 'Trying the divisors of ' + st(-(a * b * c)) + ' finds the root ' + st(a) + '.';
  solution2 ::= '\cr Dividing by $$x-' + st(a) + '$$ leaves $$x^{2}+' + st(-(b + c)) + 'x+' + st(b * c) + '$$, ' +
                'whose roots are ' + st(b) + ' and ' + st(c) + '.';
  type := 'R';
  key := 507
end;
