procedure judge_five;
{ Selective choice: the statements are true, false, true, false, true. }
begin
  text1 := 'True or false?';
  text2 := 'One is odd.';
  text3 := 'Two is odd.';
  text4 := 'Three is odd.';
  text5 := 'Four is odd.';
  text6 := 'Five is odd.';
  answer := 'YNYNY';
  solution := 'The odd numbers are one, three and five.';
  type := 'S';
  key := 2
end;
