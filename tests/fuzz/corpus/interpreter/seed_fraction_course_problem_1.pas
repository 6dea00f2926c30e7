procedure type_fraction;
begin
  text1 ::= 'Type the fraction ${1 \over 2}$ below the line.';
  prompt := 'y=';
  answer := 'y=' + chr(29) + chr(219) + '1' + chr(221) + '/' + chr(219) + '2' + chr(221);
  type := 'R';
  key := 1
end;
