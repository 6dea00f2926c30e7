procedure grade_exact_value;
{ The response's first constant formula (cleanc finds it, after any "x =") must have the
  answer's value; a decimal approximation of it earns seven tenths. }
var w: string;
    r, a: real;
    ru, rs, au, as_: boolean;
begin
  w := response;
  cleanc(w);
  r := evaluate(w, '', ru, rs);
  a := evaluate(answer, '', au, as_);
  if ru or rs or (length(w) = 0) then
    begin
      result := 'F';
      message ::= 'Write the value of x below the line.'
    end
  else if eq(r, a) and (pos('.', w) < 0) then
    begin
      result := 'T';
      message ::= '\green{Correct.}'
    end
  else if abs(r - a) < 0.01 then
    begin
      result := '7';
      message ::= 'That is a decimal approximation; the exact value is asked for.'
    end
  else
    begin
      result := 'F';
      message := buff5
    end
end;
