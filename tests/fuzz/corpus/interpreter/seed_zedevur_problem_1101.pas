procedure limit_by_cancelling;
{ (x^2 - a^2)/(x - a) as x approaches a is 2a. }
var a: integer;
begin
  repeat a := randint(-6, 6) until a <> 0;
  text1 ::= 'Find the limit: \lim{x\to ' + st(a) + '} $$[x^{2}-' + st(a * a) + ']/[x-' + st(a) + ']$$';
  prompt ::= 'L = ';
  answer := st(2 * a);
  buff4 := 'n';
  buff1 := '0';
  buff2 ::= 'Putting x = ' + st(a) + ' in gives 0 over 0, which is not a value: cancel first.';
  buff5 ::= 'Factor the numerator and cancel the factor that makes the denominator 0.';
  solution ::= '$$[x^{2}-' + st(a * a) + ']/[x-' + st(a) + ']=x+' + st(a) + '$$ for $$x\ne ' + st(a) + '$$.';
  solution2 ::= '\cr So the limit is $$' + st(a) + '+' + st(a) + '=' + answer + '$$.';
  type := 'R';
  key := 1101
end;
