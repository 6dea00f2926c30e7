{ set: response=12
  set: answer=12
  set: part=b
  set: key=-5
  gives:
  response=12
  answer=12
  message=Correct\x0D12 = 12
  part=b
  result=T
  key=-5
}
procedure grading;
{ A grading routine: compares the response with the answer and sets result and message. }
begin
  if response = answer then
    begin
      result := 'T';
      message := 'Correct' + nl + response + ' = ' + answer
    end
  else
    result := 'F'
end;
