procedure power_truths;
{ Selective choice: five statements about powers, each true or false. }
var a: integer;
begin
  a := randint(2, 5);
  text1 ::= 'Decide whether each statement is true or false.';
  { Plain markup, not $$...$$: the plain formulas would tidy the powers 0 and 1 away. }
  text2 ::= st(a) + '^0 = 1';
  text3 ::= st(a) + '^2 {\cdot} ' + st(a) + '^3 = ' + st(a) + '^6';
  text4 ::= '(' + st(a) + '^2)^3 = ' + st(a) + '^6';
  text5 ::= st(a) + '^{-1} = -' + st(a);
  text6 ::= st(a) + '^1 = ' + st(a);
  answer := 'YNYNY';
  type := 'S';
  key := 7
end;
