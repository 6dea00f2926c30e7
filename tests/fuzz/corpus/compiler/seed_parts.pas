{ gives:
  text1=first
  part=A
  result=U
  type=R
  key=7
  eject
  text1=second
  part=B
  result=U
  type=R
  key=7
}
procedure parts;
{ A problem in two parts: the first is ejected and the run goes on to the second. }
begin
  type := 'R';
  key := 7;
  part := 'A';
  text1 := 'first';
  eject;
  part := 'B';
  text1 := 'second'
end;
