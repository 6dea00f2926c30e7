procedure grade_choice_with_reason;
{ A choice problem: the response is the number of the chosen text (multiple choice) or five
  letters Y and N (selective choice). buff5 says why the usual wrong choice is wrong. Four of
  five statements judged right earn six tenths. }
var k, right_ones: integer;
begin
  if response = answer then
    begin
      result := 'T';
      message ::= '\green{Correct.}'
    end
  else
    begin
      right_ones := 0;
      if (type = 'S') and (length(response) = 5) then
        for k := 0 to 4 do
          if copy(response, k, 1) = copy(answer, k, 1) then right_ones := right_ones + 1;
      if right_ones = 4 then
        begin
          result := '6';
          message ::= 'Four of the five statements are judged right; look again at the one that is not.'
        end
      else
        begin
          result := 'F';
          if length(buff5) > 0 then message := buff5
          else message ::= 'Check each choice against the rules once more.'
        end
    end
end;
