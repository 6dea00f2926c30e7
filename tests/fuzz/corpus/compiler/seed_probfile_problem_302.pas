procedure absolute_value_interval;
{ |x - a| <= b as a closed interval. }
var a, b: integer;
begin
  a := randint(-6, 6);
  b := randint(2, 7);
  text1 ::= 'Write the solution of the inequality as an interval:$$|x-' + st(a) + '|\le ' + st(b) + '$$';
  prompt ::= '';
  answer := '[' + st(a - b) + ',' + st(a + b) + ']';
  buff4 := 'i';
  buff1 := '(' + st(a - b) + ',' + st(a + b) + ')';
  buff2 ::= 'The end points are right, but they belong to the solution: the inequality allows equality, so use [ and ].';
  buff5 ::= 'The distance of x from ' + st(a) + ' is at most ' + st(b) + ': go ' + st(b) + ' to each side of ' + st(a) + '.';
  solution ::= '$$|x-' + st(a) + '|\le ' + st(b) + '$$ means $$' + st(-b) + '\le x-' + st(a) + '\le ' + st(b) + '$$.';
  solution2 ::= '\cr Adding ' + st(a) + ' gives the interval ' + answer + '.';
  help ::= 'A closed end is written with a square bracket, an open end with a round one.';
  type := 'R';
  key := 302
end;
