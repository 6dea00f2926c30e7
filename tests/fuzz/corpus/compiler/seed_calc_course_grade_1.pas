procedure grade_value;
begin
  if response = answer then
    begin
      result := 'T';
      message ::= 'Correct.'
    end
  else
    begin
      result := 'F';
      message ::= 'Not the value.'
    end
end;
