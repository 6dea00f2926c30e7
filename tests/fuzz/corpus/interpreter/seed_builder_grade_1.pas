procedure grade_by_text;
begin
  message := response;
  if response = '2' then result := 'T' else result := 'F'
end;
