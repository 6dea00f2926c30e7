procedure grade_typed;
begin
  if response = answer then
    begin
      result := 'T';
      message ::= 'Correct.'
    end
  else
    begin
      result := 'F';
      message ::= 'Not the matrix.'
    end
end;
