procedure right_triangle_side;
{ A right triangle drawn with its legs: find the hypotenuse (a Pythagorean triple, scaled). }
var a, b, c, k: integer;
begin
  k := randint(1, 3);
  if randint(0, 1) = 0 then
    begin
      a := 3 * k; b := 4 * k; c := 5 * k
    end
  else
    begin
      a := 5 * k; b := 12 * k; c := 13 * k
    end;
  { The triangle is drawn to scale: the longer leg b across 450 units, the shorter a up. }
  text1 ::= 'The right triangle has legs ' + st(a) + ' and ' + st(b) + '. How long is its hypotenuse c?\cr ' +
            chr(127) + '600,420,50,0;I,50,50,1;B,4;L,0,0,450,0;B,4;L,450,0,450,' + st(450 * a div b) +
            ';B,4;L,0,0,450,' + st(450 * a div b) + ';R,420,0,450,30;C,200,-40,' + st(b) + ';C,480,' +
            st(225 * a div b) + ',' + st(a) + ';C,200,' + st(225 * a div b + 60) + ',c;' + chr(127) +
            '\cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr ';
  prompt ::= 'c = ';
  answer := st(c);
  buff4 := 'n';
  buff1 := st(a + b);
  buff2 ::= 'The sides do not add: the squares do. $$c^{2}=a^{2}+b^{2}$$.';
  buff5 ::= 'Use the theorem of Pythagoras: $$c^{2}=a^{2}+b^{2}$$.';
  solution ::= '$$c^{2}=' + st(a * a) + '+' + st(b * b) + '=' + st(c * c) + '$$.';
  solution2 ::= '\cr So $$c=\{' + st(c * c) + '\}=' + st(c) + '$$.';
  type := 'R';
  key := 903
end;
