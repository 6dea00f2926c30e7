{ fails: Division by zero in line 12. (In problem quad1). }
procedure quad1;
var a, b, c: integer;
    d: real;
begin
  a := 0;
  b := 4;
  c := 1;
  d := b * b - 4 * a * c;
  if d >= 0 then
    begin
      d := sqrt(d) / (2 * a);
      text1 := 'never'
    end
end;
