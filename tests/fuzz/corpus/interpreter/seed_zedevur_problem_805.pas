procedure growth_from_a_graph;
{ Multiple choice: the graph of y = a b^x crosses the y-axis at a and doubles (or triples) per
  unit; a b stays below the top of the grid, so both can be read. }
var a, b: integer;
begin
  a := randint(1, 2);
  b := randint(2, 3);
  text1 ::= 'The graph shows $$y=a*b^{x}$$. Which formula is it?\cr ' +
            chr(127) + '550,450,50,0;A,275,75,50;B,2;G,' + st(a) + '*' + st(b) + '^x,-5.5,3;' +
            'C,0.2,-0.4,0;C,1,-0.4,1;C,-0.6,1.2,1;' + chr(127) +
            '\cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr ';
  text2 ::= '$$y=' + st(a) + '*' + st(b) + '^{x}$$';
  text3 ::= '$$y=' + st(b) + '*' + st(a + 3) + '^{x}$$';
  text4 ::= '$$y=' + st(a + 1) + '*' + st(b) + '^{x}$$';
  text5 ::= '$$y=' + st(a) + '*' + st(b + 2) + '^{x}$$';
  text6 ::= '$$y=' + st(a) + '*' + st(b) + '^{-x}$$';
  answer := '1';
  buff5 ::= 'At x = 0 the graph is at a; each step of 1 to the right multiplies it by b.';
  solution ::= 'The graph crosses the y-axis at ' + st(a) + ' and is multiplied by ' + st(b) + ' each unit.';
  type := 'M';
  key := 805
end;
