procedure fraction_truths;
{ Selective choice: five statements about fractions and decimals, true or false by the numbers
  drawn. }
var a, b, c, k: integer;
begin
  a := randint(1, 4);
  b := randint(5, 9);
  c := randint(2, 9);
  k := randint(2, 5);
  text1 ::= 'Decide whether each statement is \green{true} (Y) or \red{false} (N).';
  text2 ::= '$$[' + st(a) + ']/[' + st(b) + ']=[' + st(k * a) + ']/[' + st(k * b) + ']$$';
  text3 ::= '$$[' + st(a) + ']/[' + st(b) + ']+[' + st(c) + ']/[' + st(b) + ']=[' + st(a + c) +
            ']/[' + st(2 * b) + ']$$';
  text4 ::= '$$[1]/[' + st(c) + ']<[1]/[' + st(c + 1) + ']$$';
  text5 ::= '$$[' + st(a * c) + ']/[' + st(c) + ']=' + st(a) + '$$';
  text6 ::= '$$0.' + st(b) + '=[' + st(b) + ']/[10]$$';
  answer := 'YNNYY';
  buff5 ::= 'Fractions with the same denominator add by their numerators only; and a larger ' +
            'denominator makes a smaller part.';
  solution ::= 'Statement 1: multiplying top and bottom by ' + st(k) + ' keeps the value. ' +
               'Statement 2: the sum is $$[' + st(a + c) + ']/[' + st(b) + ']$$. Statement 3: ' +
               '$$[1]/[' + st(c) + ']$$ is the larger.';
  solution2 ::= '\cr Statement 4: $$' + st(a * c) + '\div ' + st(c) + '=' + st(a) + '$$. Statement 5: ' +
                'one decimal place is tenths.';
  type := 'S';
  key := 106
end;
