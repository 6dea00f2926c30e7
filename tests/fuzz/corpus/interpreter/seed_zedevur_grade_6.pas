procedure grade_in_x;
{ A formula in x is right when it takes the answer's value at two points. }
var r1, r2, a1, a2: real;
    u1, s1, u2, s2, u3, s3, u4, s4: boolean;
begin
  buff2 := response;
  if pos('=', buff2) >= 0 then delete(buff2, 0, pos('=', buff2) + 1);
  r1 := evaluate(buff2, 'x=1.3', u1, s1);
  r2 := evaluate(buff2, 'x=-0.7', u2, s2);
  a1 := evaluate(answer, 'x=1.3', u3, s3);
  a2 := evaluate(answer, 'x=-0.7', u4, s4);
  if s1 or u1 or u2 then
    begin
      result := 'F';
      message ::= 'Write a formula in x below the line.'
    end
  else if (abs(r1 - a1) < 0.000001 * (1 + abs(a1))) and (abs(r2 - a2) < 0.000001 * (1 + abs(a2))) then
    begin
      result := 'T';
      message ::= 'Correct.'
    end
  else
    begin
      result := 'F';
      message ::= 'Not the same formula: try x = 1 in yours and in the question.'
    end
end;
