procedure order_of_operations;
{ Brackets first, then products, then sums: a + b(c - d) - e. The bracket is never 1, so that
  working from left to right (the usual slip) gives a different value. }
var a, b, c, d, e: integer;
begin
  a := randint(2, 20);
  b := randint(2, 9);
  repeat
    c := randint(1, 12);
    d := randint(1, 12)
  until (c <> d) and (c - d <> 1);
  e := randint(2, 9);
  text1 ::= 'Work out, minding the order of operations:$$' + st(a) + '+' + st(b) + '(' + st(c) +
            '-' + st(d) + ')-' + st(e) + '$$';
  answer := st(a + b * (c - d) - e);
  buff4 := 'n';
  buff1 := st((a + b) * (c - d) - e);
  buff2 ::= 'You added before multiplying. Products come before sums: work out $$' + st(b) +
            '(' + st(c) + '-' + st(d) + ')$$ first.';
  buff5 ::= 'Work out the bracket first, then the product, then add and subtract from left to right.';
  solution ::= 'Step 1, the bracket: $$' + st(c) + '-' + st(d) + '=' + st(c - d) + '$$.';
  solution2 ::= '\cr Step 2, the product: $$' + st(b) + '*(' + st(c - d) + ')=' + st(b * (c - d)) + '$$.';
  solution3 ::= '\cr Step 3, from left to right: $$' + st(a) + '+' + st(b * (c - d)) + '-' + st(e) +
                '=' + answer + '$$.';
  help ::= 'The order: \red{brackets}, then \red{powers}, then \red{products and quotients}, then ' +
           '\red{sums and differences}, each from left to right.';
  type := 'R';
  key := 101
end;
