procedure area_as_an_integral;
{ A shaded region under y = x^2/4 + 1 between two whole x: write its area as a definite integral,
  typed with F7. The curve and the two sides are drawn in black, the colour that stops the
  fill; the region lies on one side of the y-axis, which would stop it too. }
var p, q: integer;
    hp, hq, inside: string;
begin
  p := randint(1, 2);
  q := p + 2;
  if randint(0, 1) = 0 then
    begin
      q := -p;
      p := q - 2
    end;
  str(p * p / 4 + 1:0:2, hp);
  str(q * q / 4 + 1:0:2, hq);
  str(p + 0.5:0:1, inside);
  text1 ::= 'Write the area of the shaded region under $$y=[x^{2}]/[4]+1$$ as a definite integral ' +
            '(F7: the integrand, Up to the upper limit, Down twice to the lower). Do not work it out.\cr ' +
            chr(127) + '450,450,1250,0;A,225,100,50;G,x^2/4+1,-4.5,4.5;L,' + st(p) + ',0,' + st(p) + ',' +
            hp + ';L,' + st(q) + ',0,' + st(q) + ',' + hq + ';B,3;F,' + inside + ',0.5;' +
            'C,0.2,-0.4,0;C,1,-0.4,1;' + chr(127) +
            '\cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr ';
  prompt ::= '';
  answer ::= '\int^{' + st(q) + '}_{' + st(p) + '}{0.25x^{2}+1dx}';
  buff4 := 'd';
  buff1 ::= '\int^{' + st(p) + '}_{' + st(q) + '}{0.25x^{2}+1dx}';
  buff2 ::= 'The limits are the wrong way round: the lower limit is the left end, ' + st(p) + '.';
  buff5 ::= 'The integrand is the curve; the limits are the left and right ends of the region.';
  solution ::= 'The region runs from x = ' + st(p) + ' to x = ' + st(q) + ' under the curve: ' + answer + '.';
  type := 'R';
  key := 1303
end;
