procedure quadrants_of_a_sign;
{ In which quadrants a trigonometric function is negative (a list of words). }
var k: integer;
begin
  k := randint(1, 3);
  if k = 1 then
    begin
      text1 ::= 'In which quadrants is sin \theta  negative? Write them as I, II, III, IV, separated by commas.';
      answer := 'III, IV'
    end
  else if k = 2 then
    begin
      text1 ::= 'In which quadrants is cos \theta  negative? Write them as I, II, III, IV, separated by commas.';
      answer := 'II, III'
    end
  else
    begin
      text1 ::= 'In which quadrants is tan \theta  negative? Write them as I, II, III, IV, separated by commas.';
      answer := 'II, IV'
    end;
  prompt ::= '';
  buff4 := 'W';
  buff5 ::= 'In quadrant I all are positive; in II only sine, in III only tangent, in IV only cosine.';
  solution ::= 'The signs by quadrant give ' + answer + '.';
  type := 'R';
  key := 906
end;
