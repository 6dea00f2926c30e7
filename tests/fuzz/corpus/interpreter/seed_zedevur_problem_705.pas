procedure formula_for_a_graph;
{ Multiple choice: which formula belongs to the drawn parabola y = a (x - h)^2. }
var a, h: integer;
begin
  repeat
    a := randint(-2, 2)
  until a <> 0;
  repeat
    h := randint(-2, 2)
  until h <> 0;
  text1 ::= 'Which formula belongs to the graph?\cr ' +
            chr(127) + '550,500,50,0;A,275,250,50;B,4;G,' + st(a) + '(x-' + st(h) + ')^2,-5.5,5.5;' +
            'C,0.2,-0.4,0;C,1,-0.4,1;C,-0.6,1.2,1;' + chr(127) +
            '\cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr ';
  text2 ::= '$$y=' + st(a) + '(x-' + st(h) + ')^{2}$$';
  text3 ::= '$$y=' + st(a) + '(x+' + st(h) + ')^{2}$$';
  text4 ::= '$$y=' + st(-a) + '(x-' + st(h) + ')^{2}$$';
  text5 ::= '$$y=' + st(a) + 'x^{2}+' + st(h) + '$$';
  text6 ::= '$$y=' + st(-a) + '(x+' + st(h) + ')^{2}$$';
  answer := '1';
  buff5 ::= 'The vertex of $$y=a(x-h)^{2}$$ is at x = h, and the parabola opens downward when a is negative.';
  if a > 0 then solution ::= 'The vertex is at x = ' + st(h) + ' and the graph opens upward.'
  else solution ::= 'The vertex is at x = ' + st(h) + ' and the graph opens downward.';
  type := 'N';
  key := 705
end;
