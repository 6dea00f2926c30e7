procedure two_thirds;
begin
  text1 ::= 'Use the calculator (F9) to find two divided by three.';
  prompt := 'y=';
  answer := 'y=0.666667';
  type := 'R';
  key := 1
end;
