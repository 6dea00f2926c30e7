procedure grade_number;
{ The answer is a number: any way of writing the same value is right. }
var r, a: real;
    r_undefined, r_syntax, a_undefined, a_syntax: boolean;
begin
  { The answer may keep the prompt "x = " before the number. }
  buff2 := response;
  if pos('=', buff2) >= 0 then delete(buff2, 0, pos('=', buff2) + 1);
  r := evaluate(buff2, '', r_undefined, r_syntax);
  a := evaluate(answer, '', a_undefined, a_syntax);
  if r_syntax or r_undefined then
    begin
      result := 'F';
      message ::= 'Write the value as a number below the line.'
    end
  else if abs(r - a) < 0.000001 then
    begin
      result := 'T';
      message ::= 'Correct.'
    end
  else
    begin
      result := 'F';
      message ::= 'Not quite: substitute your value back into the equation to check it.'
    end
end;
