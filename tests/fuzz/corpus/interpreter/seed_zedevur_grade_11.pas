procedure grade_typed_structure;
{ The answer below the line must be the structure exactly as the editor builds it. }
begin
  if response = answer then
    begin
      result := 'T';
      message ::= 'Correct.'
    end
  else
    begin
      result := 'F';
      message ::= 'Use the key of the template and fill in every slot.'
    end
end;
