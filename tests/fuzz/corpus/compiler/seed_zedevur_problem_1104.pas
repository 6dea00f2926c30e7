procedure limit_truths;
{ Selective choice about limits. }
var a: integer;
begin
  a := randint(2, 9);
  text1 ::= 'True (Y) or false (N)?';
  text2 ::= '\lim{x\to 0} {sin x \over x} = 1';
  text3 ::= '\lim{x\to \inf } {1 \over x} = 0';
  text4 ::= '\lim{x\to 0} {1 \over x^2} = 0';
  text5 ::= '\lim{x\to ' + st(a) + '} x^2 = ' + st(a * a);
  text6 ::= '\lim{x\to \inf } {' + st(a) + 'x \over x+1} = 1';
  answer := 'YYNYN';
  buff5 ::= 'Near 0, {1 \over x^2} grows without bound; and {' + st(a) + 'x \over x+1} tends to ' + st(a) + '.';
  solution ::= 'Statement 3 is false (the values grow without bound) and statement 5 is false (the limit is ' +
               st(a) + ').';
  type := 'S';
  key := 1104
end;
