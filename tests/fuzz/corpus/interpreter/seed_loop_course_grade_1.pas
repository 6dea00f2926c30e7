procedure grade_choice;
begin
  if response = answer then
    begin
      result := 'T';
      message := 'Right choice.'
    end
  else
    begin
      result := 'F';
      message := 'Not that one.'
    end
end;
