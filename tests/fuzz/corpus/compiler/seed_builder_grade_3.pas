procedure grade_ejects;
begin
  eject
end;
