procedure critical_point_in_three_parts;
{ Three parts written out with eject: the derivative of a x^2 + b x + c, its critical point,
  and (multiple choice) whether it is a maximum or a minimum. The critical point is whole. }
var a, h, c: integer;
begin
  repeat a := randint(-4, 4) until (a <> 0) and (a <> 1);
  repeat h := randint(-4, 4) until h <> 0;
  c := randint(-9, 9);
  text1 ::= '\blue{Part A.} Let $$f(x)=' + st(a) + 'x^{2}+' + st(-2 * a * h) + 'x+' + st(c) + '$$. Find f''(x).';
  prompt ::= 'f''(x) = ';
  answer ::= '$$' + st(2 * a) + 'x+' + st(-2 * a * h) + '$$';
  buff4 := 'e';
  buff5 ::= 'Use the power rule on each term.';
  solution ::= 'Term by term: ' + answer + '.';
  part := 'A';
  type := 'R';
  key := 1204;
  eject;
  text1 ::= '\blue{Part B.} Where is f''(x) = 0? (f''(x) = ' + answer + '.)';
  prompt ::= 'x = ';
  answer := st(h);
  buff4 := 'n';
  buff5 ::= 'Set the derivative equal to 0 and solve for x.';
  solution ::= '$$' + st(2 * a) + 'x+' + st(-2 * a * h) + '=0$$ gives $$x=' + st(h) + '$$.';
  part := 'B';
  eject;
  text1 ::= '\blue{Part C.} What does f have at x = ' + st(h) + '?';
  text2 ::= '';
  if a < 0 then
    begin
      text2 ::= 'A maximum';
      text3 ::= 'A minimum'
    end
  else
    begin
      text2 ::= 'A minimum';
      text3 ::= 'A maximum'
    end;
  text4 ::= 'Neither: the graph is flat there.';
  text5 ::= 'A point where f is not defined';
  text6 ::= 'Both a maximum and a minimum';
  prompt := '';
  answer := '1';
  buff4 := 'c';
  buff5 ::= 'The second derivative is ' + st(2 * a) + ': positive means the graph curves up (a minimum), ' +
            'negative that it curves down (a maximum).';
  solution ::= 'f'''' = ' + st(2 * a) + ', so x = ' + st(h) + ' is ' + text2 + '.';
  part := 'C';
  type := 'M'
end;
