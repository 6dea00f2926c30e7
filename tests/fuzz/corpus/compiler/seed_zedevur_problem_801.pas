procedure logarithm_of_a_power;
{ log_b (b^k) = k, with the power written out as a number. }
var b, k, v, i: integer;
begin
  b := randint(2, 5);
  if b = 2 then k := randint(2, 9) else k := randint(2, 4);
  v := 1;
  for i := 1 to k do v := v * b;
  text1 ::= 'Work out the logarithm:$$log_{' + st(b) + '}' + st(v) + '$$';
  prompt ::= '';
  answer := st(k);
  buff4 := 'n';
  buff5 ::= 'Ask: ' + st(b) + ' to which power gives ' + st(v) + '?';
  solution ::= '$$' + st(b) + '^{' + st(k) + '}=' + st(v) + '$$, so the logarithm is ' + st(k) + '.';
  help ::= 'log_b y = x means b^x = y.';
  type := 'R';
  key := 801
end;
