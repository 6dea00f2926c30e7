procedure two_parts;
{ A problem in two parts: the first is ejected, the builder writes the second. }
begin
  key := 2;
  type := 'R';
  part := 'A';
  text1 := 'first part';
  eject;
  part := 'B';
  text1 := 'second part'
end;
