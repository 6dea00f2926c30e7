procedure interval_notation_choice;
{ Multiple choice: the interval notation of a <= x < b. text2 holds the right one. }
var a, b: integer;
begin
  a := randint(-8, 3);
  b := a + randint(2, 8);
  text1 ::= 'Which interval is the set of all x with $$' + st(a) + '\le x<' + st(b) + '$$?';
  text2 := '[' + st(a) + ', ' + st(b) + ')';
  text3 := '(' + st(a) + ', ' + st(b) + ']';
  text4 := '[' + st(a) + ', ' + st(b) + ']';
  text5 := '(' + st(a) + ', ' + st(b) + ')';
  text6 := '[' + st(b) + ', ' + st(a) + ')';
  answer := '1';
  buff5 ::= 'The end where equality is allowed gets a square bracket, the other a round one; the smaller end comes first.';
  solution ::= 'x may equal ' + st(a) + ' but not ' + st(b) + ': ' + text2 + '.';
  type := 'M';
  key := 305
end;
