procedure pick_one;
{ Multiple choice: candidate 2 is right. }
begin
  text1 := 'Which number is even?';
  text2 := 'Seven';
  text3 := 'Eight';
  text4 := 'Nine';
  text5 := 'Eleven';
  text6 := 'Thirteen';
  answer := '2';
  solution := 'Eight is twice four.';
  type := 'M';
  key := 1
end;
