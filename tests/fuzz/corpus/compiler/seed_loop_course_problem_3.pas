procedure free_answer;
{ A free response graded by the digit typed: 5 gives half credit, 7 is right. }
begin
  text1 := 'Type 5 for half credit or 7 to be right.';
  prompt := '';
  answer := '7';
  solution := 'The answer is 7.';
  type := 'R';
  key := 3
end;
