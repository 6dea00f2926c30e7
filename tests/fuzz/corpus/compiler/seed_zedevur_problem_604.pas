procedure excluded_values;
{ Multiple choice: the values excluded from the domain of 1/((x - a)(x - b)). }
var a, b: integer;
begin
  repeat
    a := randint(-6, 6);
    b := randint(-6, 6)
  until (a < b) and (a <> -b) and (a <> 0) and (b <> 0);
  text1 ::= 'For which values of x is $$[x+' + st(a + b) + ']/[(x-' + st(a) + ')(x-' + st(b) + ')]$$ not defined?';
  text2 ::= 'x = ' + st(a) + ' and x = ' + st(b);
  text3 ::= 'x = ' + st(-a) + ' and x = ' + st(-b);
  text4 ::= 'x = ' + st(-(a + b));
  text5 ::= 'x = ' + st(a) + ' only';
  text6 ::= 'It is defined for every x.';
  answer := '1';
  buff5 ::= 'A fraction is undefined where its denominator is 0; each factor x - r is 0 at x = r.';
  solution ::= 'The denominator is 0 at x = ' + st(a) + ' and at x = ' + st(b) + '.';
  type := 'M';
  key := 604
end;
