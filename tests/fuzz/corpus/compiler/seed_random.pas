{ clock: 1000000
  set: buff5=a\x85b\\c
  gives:
  text1=0.6914 0.3756 0.7525
  text2=5
  buff5=a\x85b\x5Cc
  result=U
}
procedure dice;
{ With the clock fixed the binding's seed is fixed, and so is every draw. }
var i, n: integer; r: real;
begin
  for i := 1 to 3 do
    begin
      r := random;
      str(r:6:4, buff1);
      if i > 1 then text1 := text1 + ' ';
      text1 := text1 + buff1
    end;
  buff1 := '';
  n := trunc(r * 6) + 1;
  text2 := st(n)
end;
