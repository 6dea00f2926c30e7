procedure line_in_two_parts;
{ A problem in two parts, written out with eject: first the equation of a line through a point
  with a given slope, then the point where it crosses the x-axis. The crossing x0 is a whole
  number and the slope is not 0 or 1. }
var m, x0, t, p, q: integer;
begin
  repeat
    m := randint(-4, 4)
  until (m <> 0) and (m <> 1);
  x0 := randint(-5, 5);
  repeat
    t := randint(-3, 3)
  until t <> 0;
  p := x0 + t;
  q := m * t;
  text1 ::= '\blue{Part A.} A line has slope ' + st(m) + ' and passes through the point (' + st(p) +
            ', ' + st(q) + '). Write its equation.';
  prompt ::= '';
  answer ::= '$$y=' + st(m) + 'x+' + st(-m * x0) + '$$';
  buff4 := 'l';
  buff1 ::= '$$y=' + st(-m) + 'x+' + st(m * x0) + '$$';
  buff2 ::= 'The form is right but the slope has the wrong sign: with slope ' + st(m) + ' the line ' +
            'goes ' + 'up as x grows only when the slope is positive.';
  buff5 ::= 'Start from $$y-' + st(q) + '=' + st(m) + '(x-' + st(p) + ')$$ and solve for y.';
  solution ::= 'The point-slope form: $$y-' + st(q) + '=' + st(m) + '(x-' + st(p) + ')$$.';
  solution2 ::= '\cr Multiplied out: ' + answer + '.';
  help ::= 'A line with slope m through the point (p, q) is y - q = m(x - p).';
  part := 'A';
  type := 'R';
  key := 202;
  eject;
  text1 ::= '\blue{Part B.} Where does the line ' + answer + ' cross the x-axis? Give the point.';
  prompt ::= '(x, y) = ';
  answer := '(' + st(x0) + ', 0)';
  buff4 := 'p';
  buff1 := '(0, ' + st(-m * x0) + ')';
  buff2 ::= 'That point is on the y-axis. On the x-axis the y-coordinate is 0.';
  buff5 ::= 'On the x-axis y = 0: put y = 0 into the equation and solve for x.';
  solution ::= 'Setting y = 0: $$0=' + st(m) + 'x+' + st(-m * x0) + '$$, so $$x=' + st(x0) + '$$.';
  solution2 ::= '\cr The line crosses the x-axis at ' + answer + '.';
  help ::= 'Every point of the x-axis has y = 0.';
  part := 'B'
end;
