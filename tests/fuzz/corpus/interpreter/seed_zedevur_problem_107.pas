procedure points_on_a_line;
{ A number line with three marked points: read their values. The points are distinct whole
  numbers between -6 and 6, not all on one side of 0. }
var p1, p2, p3: integer;
begin
  repeat
    p1 := randint(-6, -1);
    p2 := randint(-6, 6);
    p3 := randint(1, 6)
  until (p2 <> p1) and (p2 <> p3) and (p2 <> 0);
  { The graphic: 1750 by 120 units (70 cells by 5 lines) at column 2 of the line after the
    text; the origin 875 units from the left and 125 units a step, so ticks mark the whole
    numbers from -7 to 7. Each point is a graph of y = 0 over no width, with its end dots. }
  text1 ::= 'The number line shows three points. Which numbers are they? Write them ' +
            'separated by commas.\cr ' +
            chr(127) + '1750,120,50,0;A,875,50,125;C,-0.1,-0.3,0;B,2;C,' + st(p1) + '.1,0.45,A;B,2;C,' +
            st(p2) + '.1,0.45,B;B,2;C,' + st(p3) + '.1,0.45,C;B,5;G,0,D' + st(p1) + ',D' + st(p1) +
            ';B,5;G,0,D' + st(p2) + ',D' + st(p2) + ';B,5;G,0,D' + st(p3) + ',D' + st(p3) + ';' +
            chr(127) + '\cr \cr \cr \cr ';
  answer := st(p1) + ', ' + st(p2) + ', ' + st(p3);
  buff4 := 's';
  buff5 ::= 'Count the ticks from 0: to the right the numbers are positive, to the left negative.';
  solution ::= 'Counting ticks from 0, the points A, B and C are ' + answer + '.';
  help ::= 'Each tick is one unit; the label 0 marks the origin.';
  type := 'R';
  key := 107
end;
