procedure tangent_from_a_graph;
{ A parabola y = x^2/4 and its tangent at a grid point, both drawn: read the tangent's slope. }
var a: integer;
begin
  repeat a := randint(-2, 2) * 2 until a <> 0;
  text1 ::= 'The graph shows $$y=[x^{2}]/[4]$$ and its tangent line at x = ' + st(a) + '. What is the slope of the tangent?\cr ' +
            chr(127) + '450,450,1250,0;A,225,225,50;B,4;G,x^2/4,-4.5,4.5;B,2;G,' + st(a div 2) + 'x-' +
            st(a * a div 4) + ',-4.5,4.5;C,0.2,-0.4,0;C,1,-0.4,1;' + chr(127) +
            '\cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr ';
  prompt ::= 'slope = ';
  answer := st(a div 2);
  buff4 := 'n';
  buff5 ::= 'The slope of the tangent is the derivative $$[x]/[2]$$ at x = ' + st(a) + '.';
  solution ::= '$$y''=[x]/[2]$$, which is ' + answer + ' at x = ' + st(a) + '.';
  type := 'R';
  key := 1205
end;
