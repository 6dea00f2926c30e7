procedure grade_choice;
{ Choice problems answer with keys: the response must equal the stored answer exactly. }
begin
  if response = answer then
    begin
      result := 'T';
      message ::= 'Correct.'
    end
  else
    begin
      result := 'F';
      message ::= 'Check each choice against the rules once more.'
    end
end;
