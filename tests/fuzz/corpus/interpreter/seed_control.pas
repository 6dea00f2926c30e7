{ gives:
  text1=2 3 5 7 11 13 17 19 23 29
  text2=484 18 182
  text3=F B B B B C C C A E
  text4=6 0 16
  text5=.Z.Y.X
  result=U
}
procedure control;
{ FOR, WHILE, REPEAT and CASE: primes by trial division, a Collatz walk, grades by ranges. }
var n, d, steps, top, i, k: integer; prime: boolean; marks: array[1..10] of integer;
begin
  n := 2; k := 0;
  while k < 10 do
    begin
      prime := true;
      d := 2;
      while (d * d <= n) and prime do
        begin
          if n mod d = 0 then prime := false;
          d := d + 1
        end;
      if prime then
        begin
          if k > 0 then text1 := text1 + ' ';
          text1 := text1 + st(n);
          k := k + 1
        end;
      n := n + 1
    end;
  n := 27; steps := 0; top := n;
  repeat
    if n mod 2 = 0 then n := n div 2 else n := 3 * n + 1;
    if n > top then top := n;
    steps := steps + 1
  until (n = 1) or (steps = 18);
  text2 := st(top) + ' ' + st(steps) + ' ' + st(n);
  for i := 1 to 10 do marks[i] := 10 * i + 5;
  for i := 1 to 10 do
    begin
      if i > 1 then text3 := text3 + ' ';
      case marks[i] div 10 of
        9: text3 := text3 + 'A';
        6..8: text3 := text3 + 'C';
        2..5: text3 := text3 + 'B';
        0, 1: text3 := text3 + 'F'
        else text3 := text3 + 'E'
      end
    end;
  k := 0;
  for i := 1 to 3 do for d := i to 3 do k := k + 1;
  text4 := st(k) + ' ' + st(i - 4 + d - 4 + 0) + ' ';
  k := 0;
  for i := 5 downto 6 do k := k + 1;
  text4 := text4 + st(k + i + 11);
  for i := 90 downto 88 do text5 := text5 + '.' + chr(i)
end;
