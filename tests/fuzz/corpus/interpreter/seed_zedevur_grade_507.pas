procedure grade_list;
{ A list separated by commas, in any order. buff4 names its kind: "L" whole numbers (compared
  as sets with equali), "R" real numbers, written any way that has the value, such as a
  fraction of pi (equalr), "W" words, compared after blanks are removed and letters made
  capitals (equals). Both lists are padded to six entries by repeating their first entry,
  which the set comparison does not count twice. A list whose every entry is right but which
  misses some earns half. }
var gi, ai: array[1..6] of integer;
    gr, ar: array[1..6] of real;
    gw, aw: array[1..6] of string;
    w, item, kind: string;
    side, count, given, wanted, k, j, p: integer;
    x: real;
    u, s, right, found, all_found: boolean;
begin
  kind := copy(buff4, 0, 1);
  given := 0;
  wanted := 0;
  for side := 1 to 2 do
    begin
      if side = 1 then w := response else w := answer;
      if pos('=', w) >= 0 then delete(w, 0, pos('=', w) + 1);
      count := 0;
      while (length(w) > 0) and (count < 6) do
        begin
          p := pos(',', w);
          if p >= 0 then
            begin
              item := copy(w, 0, p);
              delete(w, 0, p + 1)
            end
          else
            begin
              item := w;
              w := ''
            end;
          clean(item);
          if length(item) > 0 then
            begin
              count := count + 1;
              x := evaluate(item, '', u, s);
              { A text that is not a number takes a value no list holds. }
              if u or s then x := -30000.5;
              if abs(x - round(x)) < 0.000001 then j := round(x) else j := -30001;
              toupper(item);
              if side = 1 then
                begin
                  gi[count] := j;
                  gr[count] := x;
                  gw[count] := item
                end
              else
                begin
                  ai[count] := j;
                  ar[count] := x;
                  aw[count] := item
                end
            end
        end;
      if side = 1 then given := count else wanted := count
    end;
  for k := given + 1 to 6 do
    begin
      gi[k] := gi[1];
      gr[k] := gr[1];
      gw[k] := gw[1]
    end;
  for k := wanted + 1 to 6 do
    begin
      ai[k] := ai[1];
      ar[k] := ar[1];
      aw[k] := aw[1]
    end;
  right := false;
  all_found := given > 0;
  if given > 0 then
    begin
      if kind = 'L' then right := equali(gi, ai, 6, 6)
      else if kind = 'R' then right := equalr(gr, ar, 6, 6)
      else right := equals(gw, aw, 6, 6);
      for k := 1 to given do
        begin
          found := false;
          for j := 1 to wanted do
            if kind = 'L' then
              begin
                if gi[k] = ai[j] then found := true
              end
            else if kind = 'R' then
              begin
                if eq(gr[k], ar[j]) then found := true
              end
            else if gw[k] = aw[j] then found := true;
          if not found then all_found := false
        end
    end;
  if right then
    begin
      result := 'T';
      message ::= '\green{Correct.}'
    end
  else if all_found then
    begin
      result := '5';
      message ::= 'Every entry of your list is right, but some are missing.'
    end
  else
    begin
      result := 'F';
      if length(buff5) > 0 then message := buff5
      else message ::= 'Not the list asked for.'
    end
end;
