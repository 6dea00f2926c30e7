procedure limit_from_a_graph;
{ A graph with a hole: the limit at the hole is the height the graph approaches, not the value
  of the lone point drawn elsewhere. }
var m, b, a, v: integer;
begin
  repeat m := randint(-1, 1) until m <> 0;
  b := randint(-1, 2);
  repeat a := randint(-2, 2) until a <> 0;
  v := m * a + b + 2;
  text1 ::= 'The graph of f has a hole at x = ' + st(a) + ', and f(' + st(a) + ') is the lone dot. ' +
            'Find the limit of f(x) as x approaches ' + st(a) + '.\cr ' +
            chr(127) + '450,450,1250,0;A,225,225,50;B,4;G,' + st(m) + 'x+' + st(b) + ',-4.5,O' + st(a) + ';' +
            'B,4;G,' + st(m) + 'x+' + st(b) + ',O' + st(a) + ',4.5;B,2;G,' + st(v) + ',D' + st(a) + ',D' + st(a) + ';' +
            'C,0.2,-0.4,0;C,1,-0.4,1;' + chr(127) +
            '\cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr \cr ';
  prompt ::= 'L = ';
  answer := st(m * a + b);
  buff4 := 'n';
  buff1 := st(v);
  buff2 ::= 'That is the value f(' + st(a) + '). The limit is the height the graph approaches near x = ' +
            st(a) + ', whatever happens at the point itself.';
  buff5 ::= 'Follow the graph towards x = ' + st(a) + ' from both sides and read the height it approaches.';
  solution ::= 'From both sides the graph approaches the height ' + answer + '.';
  type := 'R';
  key := 1103
end;
