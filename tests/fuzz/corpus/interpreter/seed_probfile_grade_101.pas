procedure grade_by_kind;
{ One grading routine for most free answers (and for the choice part of a multi-part problem).
  The problem names the comparison in the first character of buff4:
    c  a choice: the response must be the stored answer
    n  a number (the value decides; the right size with the wrong sign earns half)
    r  a formula or number that must also be a fraction in lowest terms
    e  a formula (the same values at test points)
    f  a product of factors (every factor of the answer must be there)
    l  the equation of a line        q  an inequality in x
    i  a union of intervals          p  a point (x, y)
    m  a matrix                      y  a system of linear equations
    d  a definite integral           s  a set of numbers, in any order
  A near miss that the problem stored in buff1 (compared the same way) earns half, with the
  reason in buff2; any other answer is wrong, with the problem's own advice in buff5. }
var w, kind, why, last: string;
    right, near, nearly_formed: boolean;
    r, a, b: real;
    ru, rs, au, as_, bu, bs: boolean;
begin
  w := response;
  { A prompt protected in the answer line stands before the answer but is not part of it. }
  if pos(chr(133), w) = 0 then delete(w, 0, pos(chr(134), w) + 1);
  kind := copy(buff4, 0, 1);
  why := buff2;
  { A formula may keep the "y =" of its prompt; an equation or a system keeps its own. }
  if (pos('=', answer) < 0) and (pos('=', w) >= 0) then delete(w, 0, pos('=', w) + 1);
  right := false;
  near := false;
  nearly_formed := false;
  if kind = 'c' then
    right := response = answer
  else if kind = 'n' then
    begin
      r := evaluate(w, '', ru, rs);
      a := evaluate(answer, '', au, as_);
      if not (ru or rs) then
        begin
          right := eq(r, a);
          if length(buff1) > 0 then
            begin
              b := evaluate(buff1, '', bu, bs);
              near := eq(r, b)
            end;
          if (not right) and (not near) and (abs(a) > 0.000001) and eq(-r, a) then
            begin
              near := true;
              why ::= 'The size is right, but the sign is wrong.'
            end
        end
    end
  else if kind = 'r' then
    begin
      right := sameexpres(w, answer) and isreduced(w);
      nearly_formed := sameexpres(w, answer) and not right
    end
  else if kind = 'e' then
    begin
      right := sameexpres(w, answer);
      if length(buff1) > 0 then near := sameexpres(w, buff1)
    end
  else if kind = 'f' then
    begin
      right := samefactors(answer, w);
      nearly_formed := sameexpres(w, answer) and not right
    end
  else if kind = 'l' then
    begin
      right := samelinequat(w, answer);
      if length(buff1) > 0 then near := samelinequat(w, buff1)
    end
  else if kind = 'q' then
    begin
      right := sameinequal(w, answer);
      if length(buff1) > 0 then near := sameinequal(w, buff1)
    end
  else if kind = 'i' then
    begin
      right := sameintervals(w, answer);
      if length(buff1) > 0 then near := sameintervals(w, buff1)
    end
  else if kind = 'p' then
    begin
      right := samepoints(w, answer);
      if length(buff1) > 0 then near := samepoints(w, buff1)
    end
  else if kind = 'm' then
    begin
      right := samematrix(w, answer);
      if length(buff1) > 0 then near := samematrix(w, buff1)
    end
  else if kind = 'y' then
    begin
      right := samelinearsys(w, answer);
      if length(buff1) > 0 then near := samelinearsys(w, buff1)
    end
  else if kind = 'd' then
    begin
      right := samedintegrals(w, answer);
      if length(buff1) > 0 then near := samedintegrals(w, buff1)
    end
  else if kind = 's' then
    begin
      right := sameconstants(w, answer);
      if length(buff1) > 0 then near := sameconstants(w, buff1)
    end;
  { A point, an interval or a matrix is read up to its closing bracket: anything written after
    the last one makes the answer something else. }
  if (kind = 'p') or (kind = 'i') or (kind = 'm') then
    begin
      last := w;
      clean(last);
      last := copy(last, length(last) - 1, 1);
      if (last <> ')') and (last <> ']') then
        begin
          right := false;
          near := false
        end
    end;
  if right then
    begin
      result := 'T';
      message ::= '\green{Correct.}'
    end
  else if nearly_formed then
    begin
      result := '5';
      if length(why) > 0 then message := why
      else message ::= 'The value is right, but not yet in the form asked for.'
    end
  else if near then
    begin
      result := '5';
      message := why
    end
  else
    begin
      result := 'F';
      if length(buff5) > 0 then message := buff5
      else message ::= 'Not quite. Compare your answer with the question once more.'
    end
end;
