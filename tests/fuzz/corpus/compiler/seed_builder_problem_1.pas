procedure one;
begin
  text1 := 'one';
  type := 'R';
  key := 1
end;
