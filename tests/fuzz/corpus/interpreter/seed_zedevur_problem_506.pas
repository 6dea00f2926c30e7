procedure vertex_from_graph;
{ The graph of y = (x - h)^2 + k, drawn on a grid; read off its vertex. }
var h, k: integer;
begin
  h := randint(-3, 3);
  k := randint(-3, 2);
  text1 ::= 'The graph shows a parabola $$y=(x-h)^2+k$$. Give its vertex as a point.\cr ' +
            chr(127) + '450,450,1250,0;A,225,225,50;B,5;G,(x-' + st(h) + ')^2+' + st(k) +
            ',-4.5,4.5;C,0.2,-0.4,0;C,1,-0.4,1;C,-0.6,1.2,1;' + chr(127) +
            '\cr Each tick is one unit.\cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr ';
  prompt ::= 'vertex = ';
  answer := '(' + st(h) + ', ' + st(k) + ')';
  buff4 := 'p';
  buff1 := '(' + st(k) + ', ' + st(h) + ')';
  if h = k then buff1 := '';
  buff2 ::= 'The right numbers in the wrong order: the x-coordinate comes first.';
  buff5 ::= 'The vertex is the lowest point of the graph: read its x and its y.';
  solution ::= 'The lowest point is at x = ' + st(h) + ', where y = ' + st(k) + ': the vertex is ' + answer + '.';
  type := 'R';
  key := 506
end;
