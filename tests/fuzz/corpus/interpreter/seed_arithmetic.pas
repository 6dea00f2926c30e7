{ gives:
  text1=-32768 32767 -25536 16960
  text2=-3 -1 3 1 -4 2
  text3=3.500000 0.142857 -1.750000 2.000000e
  text4=8.000 0.250 1.000 0.000 1.414
  text5=-8 1 -1 8 -4
  buff1=1.000
  buff2=0.000
  buff3=1.414
  result=U
  key=12
}
procedure arithmetic;
{ 16-bit integers wrap; div and mod truncate toward zero; reals are doubles. }
var i, j, n: integer; r, x: real;
begin
  i := 32767; i := i + 1;
  j := -32767 - 1; j := j - 1;
  n := 1000; n := n * n;
  text1 := st(i) + ' ' + st(j) + ' ' + st(200 * 200) + ' ' + st(n);
  text2 := st(-7 div 2) + ' ' + st(-7 mod 2) + ' ' + st(7 div 2) + ' ' + st(7 mod -2) + ' ' +
           st(-17 div 4) + ' ' + st(17 mod 5);
  str(7 / 2, text3); str(1 / 7, buff1); str(-7 / 4, buff2); str(sqrt(4), buff3);
  text3 := text3 + ' ' + buff1 + ' ' + buff2 + ' ' + buff3 + 'e';
  r := 2 ^ 3; str(r:1:3, text4);
  x := 2 ^ -2; str(x:1:3, buff1); text4 := text4 + ' ' + buff1;
  str(0 ^ 0:1:3, buff1); str((-8) ^ (1/3):1:3, buff2); str(2 ^ 0.5:1:3, buff3);
  text4 := text4 + ' ' + buff1 + ' ' + buff2 + ' ' + buff3;
  text5 := st(-(8)) + ' ' + st(abs(-1)) + ' ' + st(not 0) + ' ' + st(1 shl 3) + ' ' + st(-16 shr 2);
  key := 12
end;
