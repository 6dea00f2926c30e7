procedure domain_of_a_root;
{ The domain of sqrt(x - a) + 1/(x - b) with b > a, as a union of intervals. }
var a, b: integer;
begin
  a := randint(-5, 2);
  b := a + randint(1, 4);
  text1 ::= 'Write the domain of $$f(x)=\{x-' + st(a) + '\}+[1]/[x-' + st(b) + ']$$ as a union of intervals, ' +
            'one after the other. The infinity sign \inf is the backslash key.';
  prompt ::= '';
  answer := '[' + st(a) + ',' + st(b) + ')(' + st(b) + ',\)';
  buff4 := 'i';
  buff1 := '[' + st(a) + ',\)';
  buff2 ::= 'The root needs x \ge ' + st(a) + ', but also the denominator must not be 0: leave out x = ' + st(b) + '.';
  buff5 ::= 'Under a square root the number may not be negative; a denominator may not be 0.';
  solution ::= 'The root needs $$x\ge ' + st(a) + '$$; the fraction needs $$x\ne ' + st(b) + '$$.';
  solution2 ::= '\cr Together: [' + st(a) + ',' + st(b) + ')(' + st(b) + ',\inf ).';
  type := 'R';
  key := 706
end;
