procedure type_matrix;
begin
  text1 ::= 'Type the matrix \matrix{1 & 2 \cr 3 & 4} in parentheses below the line.';
  prompt := 'M=';
  answer := 'M=(' + chr(129) + '1' + chr(9) + '2' + chr(13) + '3' + chr(9) + '4' + chr(130) + ')';
  type := 'R';
  key := 1
end;
