procedure exact_sine_values;
{ Selective choice: exact values of sine and cosine at the special angles. }
var k: integer;
begin
  k := randint(1, 2);
  text1 ::= 'True (Y) or false (N)? The angle \theta  is in radians.';
  text2 ::= 'sin {\pi \over 6} = {1 \over 2}';
  text3 ::= 'cos {\pi \over 3} = {\sqrt{3} \over 2}';
  text4 ::= 'sin^2 \theta + cos^2 \theta = 1 for every \theta';
  text5 ::= 'tan {\pi \over 4} = 1';
  text6 ::= 'cos \pi = ' + st(k);
  answer := 'YNYYN';
  buff5 ::= 'Draw the unit circle: the point at angle \theta  is (cos \theta , sin \theta ).';
  solution ::= 'cos {\pi \over 3} = {1 \over 2}, and cos \pi = -1.';
  help ::= '\theta = {\pi \over 6}, {\pi \over 4}, {\pi \over 3} are 30, 45 and 60 degrees.';
  type := 'S';
  key := 901
end;
