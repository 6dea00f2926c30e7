procedure grade_digit;
begin
  if response = '7' then
    begin
      result := 'T';
      message := 'Seven is right.'
    end
  else if response = '5' then
    begin
      result := '5';
      message := 'Half right.'
    end
  else if response = '0' then
    result := '0'
  else
    message := 'Left ungraded.'
end;
