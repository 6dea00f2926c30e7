{ fails: Array index out of range in line 8 (In problem bounds). }
procedure bounds;
{ The line is that of the token after the failing construct: here the "end" below it. }
var a: array[1..5] of integer; i: integer;
begin
  for i := 1 to 5 do a[i] := i;
  i := a[i]
end;
