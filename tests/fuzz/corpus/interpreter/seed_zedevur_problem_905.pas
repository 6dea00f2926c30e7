procedure solve_sine_equation;
{ sin x = 1/2 or -1/2 (or cos x = 1/2) on [0, 2 pi): two solutions, written as multiples of pi. }
var k: integer;
begin
  k := randint(1, 3);
  if k = 1 then
    begin
      text1 ::= 'Find every x in $$[0,2~)$$ with $$sinx=[1]/[2]$$. Separate them by commas.';
      answer ::= '{\pi \over 6}, {5\pi \over 6}'
    end
  else if k = 2 then
    begin
      text1 ::= 'Find every x in $$[0,2~)$$ with $$sinx=-[1]/[2]$$. Separate them by commas.';
      answer ::= '{7\pi \over 6}, {11\pi \over 6}'
    end
  else
    begin
      text1 ::= 'Find every x in $$[0,2~)$$ with $$cosx=[1]/[2]$$. Separate them by commas.';
      answer ::= '{\pi \over 3}, {5\pi \over 3}'
    end;
  prompt ::= 'x = ';
  buff4 := 'R';
  buff5 ::= 'There are two solutions in one turn: use the symmetry of the unit circle.';
  solution ::= 'On the unit circle the value is taken at two angles: ' + answer + '.';
  type := 'R';
  key := 905
end;
