procedure line_from_graph;
{ A graph of a line y = m x + b with whole-number slope and intercept, both small and not 0,
  so that it can be read from the grid. }
var m, b: integer;
begin
  repeat
    m := randint(-3, 3)
  until m <> 0;
  repeat
    b := randint(-3, 3)
  until b <> 0;
  { The plot: 450 by 450 units (18 cells across, 18 lines down) at column 50 of the second
    line, the origin at its centre, 50 units a step; the text beside it ends left of it. }
  text1 ::= 'The graph shows a line. Write its equation in the form y = mx + b.\cr ' +
            chr(127) + '450,450,1250,0;A,225,225,50;B,4;G,' + st(m) + 'x+' + st(b) + ',-4.5,4.5;' +
            'C,0.2,-0.4,0;C,1,-0.4,1;C,-0.6,1.2,1;' + chr(127) +
            '\cr The ticks mark whole units.\cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr ';
  prompt ::= '';
  answer ::= '$$y=' + st(m) + 'x+' + st(b) + '$$';
  buff4 := 'l';
  buff1 ::= '$$y=' + st(-m) + 'x+' + st(b) + '$$';
  buff2 ::= 'The intercept is right, but the slope has the wrong sign: a line that falls to the ' +
            'right has a negative slope.';
  buff5 ::= 'Read b where the line crosses the y-axis, and m as the rise for one step to the right.';
  solution ::= 'The line crosses the y-axis at ' + st(b) + ', so b = ' + st(b) + '.';
  solution2 ::= '\cr One step to the right it changes by ' + st(m) + ', so m = ' + st(m) + ': ' + answer + '.';
  help ::= 'The slope is rise over run: the change in y for a change of 1 in x.';
  type := 'R';
  key := 204
end;
