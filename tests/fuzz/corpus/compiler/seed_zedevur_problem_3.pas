procedure linear_word;
{ A word problem that leads to one linear equation. }
var price, count, total: integer;
begin
  price := randint(3, 12);
  count := randint(4, 15);
  total := price * count + 5;
  text1 ::= 'A ticket costs ' + st(price) + ' dollars and the booking fee is 5 dollars. ' +
            'A class paid ' + st(total) + ' dollars in all. How many tickets did it buy?';
  prompt ::= 'n = ';
  answer := st(count);
  solution ::= '$$' + st(price) + 'n+5=' + st(total) + '$$ gives $$n=' + st(count) + '$$.';
  type := 'R';
  key := 3
end;
