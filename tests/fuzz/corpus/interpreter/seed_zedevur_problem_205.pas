procedure points_on_the_line;
{ Selective choice: which of five points lie on the line y = m x + b. }
var m, b, k, x: integer;
begin
  repeat
    m := randint(-4, 4)
  until (m <> 0) and (m <> 1);
  b := randint(-5, 5);
  text1 ::= 'Which of these points lie on the line $$y=' + st(m) + 'x+' + st(b) + '$$? Y for yes, N for no.';
  text2 := '';
  x := randint(-3, 3);
  text2 ::= '(' + st(x) + ', ' + st(m * x + b) + ')';
  x := randint(-3, 3);
  text3 ::= '(' + st(x) + ', ' + st(m * x + b + 1) + ')';
  x := randint(-3, 3);
  text4 ::= '(' + st(x) + ', ' + st(m * x + b) + ')';
  { The coordinates of a point of the line, swapped: off the line unless they happen to fit. }
  x := randint(1, 3);
  text5 ::= '(' + st(m * x + b) + ', ' + st(x) + ')';
  if m * (m * x + b) + b = x then text5 ::= '(' + st(x) + ', ' + st(m * x + b - 2) + ')';
  x := randint(-3, 3);
  text6 ::= '(' + st(x) + ', ' + st(-(m * x) + b) + ')';
  if x = 0 then text6 ::= '(0, ' + st(b + 3) + ')';
  answer := 'YNYNN';
  buff5 ::= 'A point lies on the line when its coordinates make the equation true: put x in and compare the y you get.';
  solution ::= 'Put each x into $$y=' + st(m) + 'x+' + st(b) + '$$ and compare with the point''s y.';
  type := 'S';
  key := 205
end;
