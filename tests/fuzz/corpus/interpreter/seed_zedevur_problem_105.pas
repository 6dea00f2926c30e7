procedure largest_fraction;
{ Multiple choice (kind N): the largest of five different fractions; text2 holds it. }
var n: array[1..5] of integer;
    d: array[1..5] of integer;
    k, j, best: integer;
    distinct: boolean;
begin
  repeat
    for k := 1 to 5 do
      begin
        d[k] := randint(2, 12);
        n[k] := randint(1, d[k] - 1)
      end;
    distinct := true;
    for k := 1 to 5 do
      for j := 1 to 5 do
        if (k <> j) and (n[k] * d[j] = n[j] * d[k]) then distinct := false
  until distinct;
  best := 1;
  for k := 2 to 5 do
    if n[k] * d[best] > n[best] * d[k] then best := k;
  { The largest goes first, the others keep their order. }
  j := n[1]; n[1] := n[best]; n[best] := j;
  j := d[1]; d[1] := d[best]; d[best] := j;
  text1 ::= 'Which fraction is the \blue{largest}?\cr Press N to see the next choice and Y to choose it.';
  text2 ::= '$$[' + st(n[1]) + ']/[' + st(d[1]) + ']$$';
  text3 ::= '$$[' + st(n[2]) + ']/[' + st(d[2]) + ']$$';
  text4 ::= '$$[' + st(n[3]) + ']/[' + st(d[3]) + ']$$';
  text5 ::= '$$[' + st(n[4]) + ']/[' + st(d[4]) + ']$$';
  text6 ::= '$$[' + st(n[5]) + ']/[' + st(d[5]) + ']$$';
  answer := '1';
  buff5 ::= 'Compare two fractions by cross-multiplying: $${a \over b} > {c \over d}$$ exactly when $$ad > bc$$.';
  solution ::= 'Cross-multiply each pair, or write every fraction as a decimal: the largest is ' + text2 + '.';
  help ::= 'Two fractions with the same denominator compare by their numerators.';
  type := 'N';
  key := 105
end;
