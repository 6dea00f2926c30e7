procedure chain_rule;
{ d/dx sin(a x^2) = 2 a x cos(a x^2). }
var a: integer;
begin
  a := randint(2, 6);
  text1 ::= 'Differentiate:$$f(x)=sin(' + st(a) + 'x^{2})$$';
  prompt ::= 'f''(x) = ';
  answer ::= st(2 * a) + 'x cos(' + st(a) + 'x^2)';
  buff4 := 'e';
  buff1 ::= 'cos(' + st(a) + 'x^2)';
  buff2 ::= 'The outer derivative is right, but the chain rule also multiplies by the inner derivative $$' +
            st(2 * a) + 'x$$.';
  buff5 ::= 'The chain rule: the derivative of sin(u) is cos(u) times the derivative of u.';
  solution ::= 'The inner function $$u=' + st(a) + 'x^{2}$$ has derivative $$' + st(2 * a) + 'x$$.';
  solution2 ::= '\cr So $$f''(x)=' + st(2 * a) + 'x*$$cos(' + st(a) + 'x^2).';
  type := 'R';
  key := 1202
end;
