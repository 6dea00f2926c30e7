{ gives:
  text1=19 22 43 50
  text2=0 1 2 3 4 5 6 7 8 9 10 11
  text3=3.000 0.500
  text4=x-y-z
  result=U
}
procedure arrays;
{ Arrays of one to three dimensions, with bounds that do not start at 1. }
var a, b, p: array[1..2, 1..2] of integer;
    cube: array[0..1, 2..4, 5..6] of integer;
    w: array[3..7] of real;
    names: array[1..3] of string;
    i, j, k, n: integer;
begin
  a[1, 1] := 1; a[1, 2] := 2; a[2, 1] := 3; a[2, 2] := 4;
  b[1, 1] := 5; b[1, 2] := 6; b[2, 1] := 7; b[2, 2] := 8;
  for i := 1 to 2 do
    for j := 1 to 2 do
      begin
        p[i, j] := 0;
        for k := 1 to 2 do p[i, j] := p[i, j] + a[i, k] * b[k, j]
      end;
  text1 := st(p[1, 1]) + ' ' + st(p[1, 2]) + ' ' + st(p[2, 1]) + ' ' + st(p[2, 2]);
  n := 0;
  for k := 5 to 6 do for j := 2 to 4 do for i := 0 to 1 do
    begin cube[i, j, k] := n; n := n + 1 end;
  text2 := '';
  for k := 5 to 6 do for j := 2 to 4 do for i := 0 to 1 do
    begin
      if text2 <> '' then text2 := text2 + ' ';
      text2 := text2 + st(cube[i, j, k])
    end;
  for i := -2 to 2 do w[i + 5] := i * 0.5;
  str(w[7] + w[6] + w[3] + 2.5:1:3, text3);
  str(w[6]:1:3, buff1); text3 := text3 + ' ' + buff1; buff1 := '';
  names[1] := 'x'; names[2] := 'y'; names[3] := 'z';
  text4 := names[1] + '-' + names[2] + '-' + names[3]
end;
