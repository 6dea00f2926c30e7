procedure grade_fraction;
{ The value must be right, and the fraction in lowest terms (isreduced decides). }
var r, a: real;
    r_undefined, r_syntax, a_undefined, a_syntax: boolean;
begin
  r := evaluate(response, '', r_undefined, r_syntax);
  a := evaluate(answer, '', a_undefined, a_syntax);
  if r_syntax or r_undefined then
    begin
      result := 'F';
      message ::= 'Type the sum as one fraction below the line.'
    end
  else if abs(r - a) > 0.000001 then
    begin
      result := 'F';
      message ::= 'Find a common denominator first.'
    end
  else if isreduced(response) then
    begin
      result := 'T';
      message ::= 'Correct.'
    end
  else
    begin
      result := '5';
      message ::= 'The value is right, but write it as one fraction in lowest terms.'
    end
end;
