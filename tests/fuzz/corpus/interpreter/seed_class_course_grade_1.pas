procedure grade_number;
begin
  if response = answer then
    begin
      result := 'T';
      message := 'Right.'
    end
  else
    begin
      result := 'F';
      message := 'Not that number.'
    end
end;
