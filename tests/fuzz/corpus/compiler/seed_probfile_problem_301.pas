procedure linear_inequality;
{ a x + b < c with a negative, so that dividing reverses the inequality; the bound is whole. }
var a, b, x0: integer;
begin
  a := -randint(2, 6);
  b := randint(-9, 9);
  x0 := randint(-6, 6);
  text1 ::= 'Solve the inequality for x:$$' + st(a) + 'x+' + st(b) + '<' + st(a * x0 + b) + '$$';
  prompt ::= '';
  answer := 'x>' + st(x0);
  buff4 := 'q';
  buff1 := 'x<' + st(x0);
  buff2 ::= 'Dividing both sides by the negative number ' + st(a) + ' \red{reverses} the inequality sign.';
  buff5 ::= 'Move the constant to the right, then divide by the coefficient of x.';
  solution ::= 'Subtract ' + st(b) + ': $$' + st(a) + 'x<' + st(a * x0) + '$$.';
  solution2 ::= '\cr Divide by ' + st(a) + ' and reverse the sign: $$x>' + st(x0) + '$$.';
  help ::= 'Type \le with the key ! and \ge with the key &.';
  type := 'R';
  key := 301
end;
