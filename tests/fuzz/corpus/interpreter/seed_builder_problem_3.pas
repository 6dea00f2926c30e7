procedure three;
begin
  key := 3;
  type := 'M'
end;
