procedure linear_choice;
{ Multiple choice: which number solves the equation? The first candidate is the right one. }
var a, b, x: integer;
begin
  a := randint(2, 6);
  x := randint(1, 9);
  b := randint(1, 9);
  text1 ::= 'Which value of $x$ solves  $$' + st(a) + 'x-' + st(b) + '=' + st(a * x - b) + '$$ ?';
  text2 ::= '$$x=' + st(x) + '$$';
  text3 ::= '$$x=' + st(x + 1) + '$$';
  text4 ::= '$$x=' + st(x - 1) + '$$';
  text5 ::= '$$x=' + st(-x) + '$$';
  text6 ::= '$$x=' + st(x + 2) + '$$';
  answer := '1';
  type := 'M';
  key := 4
end;
