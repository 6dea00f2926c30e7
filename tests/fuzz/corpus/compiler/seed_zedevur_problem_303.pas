procedure intervals_from_a_picture;
{ A number line with two intervals drawn on it, one closed-open and one open-closed; the
  student writes their union. The four ends are distinct whole numbers. }
var p, q, r, s: integer;
begin
  p := randint(-6, -3);
  q := p + randint(1, 3);
  r := q + randint(1, 2);
  s := r + randint(1, 3);
  if s > 7 then s := 7;
  text1 ::= 'Write the set drawn on the number line as a union of intervals, one after the ' +
            'other, such as [1,2)(3,4]. A filled dot belongs to the set, an open one does not.\cr ' +
            chr(127) + '1750,120,50,0;A,875,50,125;C,-0.1,-0.3,0;C,' + st(p) + '.1,-0.3,' + st(p) +
            ';C,' + st(s) + '.1,-0.3,' + st(s) + ';B,5;G,0.1,D' + st(p) + ',O' + st(q) + ';B,5;G,0.1,O' +
            st(r) + ',D' + st(s) + ';' + chr(127) + '\cr \cr \cr \cr ';
  prompt ::= '';
  answer := '[' + st(p) + ',' + st(q) + ')(' + st(r) + ',' + st(s) + ']';
  buff4 := 'i';
  buff1 := '[' + st(p) + ',' + st(q) + '][' + st(r) + ',' + st(s) + ']';
  buff2 ::= 'The end points are right; but an open dot means the end does not belong: use a round bracket there.';
  buff5 ::= 'Each drawn piece is one interval; read its two ends from the ticks.';
  solution ::= 'The first piece runs from ' + st(p) + ' (filled) to ' + st(q) + ' (open): [' + st(p) +
               ',' + st(q) + ').';
  solution2 ::= '\cr The second from ' + st(r) + ' (open) to ' + st(s) + ' (filled): (' + st(r) + ',' +
                st(s) + '].';
  type := 'R';
  key := 303
end;
