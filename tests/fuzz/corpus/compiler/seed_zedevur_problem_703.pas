procedure value_from_graph;
{ Read f(a) from the graph of a line through two grid points. }
var m, b, x: integer;
begin
  repeat
    m := randint(-2, 2)
  until m <> 0;
  b := randint(-2, 2);
  repeat
    x := randint(-2, 2)
  until x <> 0;
  text1 ::= 'The graph shows y = f(x). Read off f(' + st(x) + ').\cr ' +
            chr(127) + '450,450,1250,0;A,225,225,50;B,3;G,' + st(m) + 'x+' + st(b) + ',-4.5,4.5;' +
            'C,0.2,-0.4,0;C,1,-0.4,1;C,-0.6,1.2,1;' + chr(127) +
            '\cr Each tick is one unit.\cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr ';
  prompt ::= 'f(' + st(x) + ') = ';
  answer := st(m * x + b);
  buff4 := 'n';
  buff5 ::= 'Go to x = ' + st(x) + ' on the x-axis, then up or down to the graph, and read the height.';
  solution ::= 'Above x = ' + st(x) + ' the graph is at height ' + answer + '.';
  type := 'R';
  key := 703
end;
