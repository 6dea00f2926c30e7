procedure triangular_system;
{ Three equations in x, y and z, solved from the bottom up; the answer is itself a system,
  compared with samelinearsys. }
var x, y, z, a, b: integer;
begin
  a := randint(2, 4);
  b := randint(2, 3);
  { No right side may be 0 (the zero terms of a row are tidied away). }
  repeat
    x := randint(-5, 5);
    y := randint(-5, 5);
    z := randint(-5, 5)
  until (z <> 0) and (x + y + z <> 0) and (a * y + z <> 0);
  text1 ::= 'Solve the system. Answer with three equations separated by commas, such as ' +
            'x = 1, y = 2, z = 3.\cr $$' + chr(14) + '\matrix{x+y+z=' + st(x + y + z) + '\cr ' + st(a) +
            'y+z=' + st(a * y + z) + '\cr ' + st(b) + 'z=' + st(b * z) + '}' + chr(15) + '$$';
  prompt ::= '';
  answer := 'x=' + st(x) + ', y=' + st(y) + ', z=' + st(z);
  buff4 := 'y';
  buff5 ::= 'Work from the last equation up: it gives z, the middle one then gives y, the first x.';
  solution ::= 'From the last equation $$z=' + st(z) + '$$.';
  solution2 ::= '\cr Then $$' + st(a) + 'y=' + st(a * y + z) + '-' + st(z) + '$$, so $$y=' + st(y) + '$$.';
  solution3 ::= '\cr And $$x=' + st(x + y + z) + '-' + st(y) + '-' + st(z) + '=' + st(x) + '$$.';
  type := 'R';
  key := 203
end;
