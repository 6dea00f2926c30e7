procedure system_of_two;
{ Two linear equations in x and y with a whole-number solution; the determinant is never 0. }
var a, b, c, d, x, y: integer;
begin
  repeat
    a := randint(1, 5);
    b := randint(-5, 5);
    c := randint(-5, 5);
    d := randint(1, 5)
  until (a * d - b * c <> 0) and (b <> 0) and (c <> 0);
  { A right side of 0 at the end of a row would be tidied away with the zero terms. }
  repeat
    x := randint(-6, 6);
    y := randint(-6, 6)
  until (a * x + b * y <> 0) and (c * x + d * y <> 0);
  { The stretched brace of a system has no markup: its two codes are chr(14) and chr(15). }
  text1 ::= 'Solve the system and give the solution as a point (x, y):\cr $$' + chr(14) + '\matrix{' +
            st(a) + 'x+' + st(b) + 'y=' + st(a * x + b * y) + '\cr ' + st(c) + 'x+' + st(d) + 'y=' +
            st(c * x + d * y) + '}' + chr(15) + '$$';
  prompt ::= '(x, y) = ';
  answer := '(' + st(x) + ', ' + st(y) + ')';
  buff4 := 'p';
  buff1 := '(' + st(y) + ', ' + st(x) + ')';
  buff2 ::= 'Those are the right numbers in the wrong order: a point is written (x, y).';
  buff5 ::= 'Eliminate one unknown: multiply the equations so that the coefficients of y cancel when you add them.';
  solution ::= 'Eliminating y gives $$' + st(a * d - b * c) + 'x=' + st((a * d - b * c) * x) +
               '$$, so $$x=' + st(x) + '$$.';
  solution2 ::= '\cr Putting it into the first equation gives $$y=' + st(y) + '$$: the point is ' +
                answer + '.';
  help ::= 'Check a solution by putting it into both equations.';
  type := 'R';
  key := 201
end;
