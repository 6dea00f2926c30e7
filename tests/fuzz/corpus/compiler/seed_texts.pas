{ gives:
  text1=HELLO, WORLD 12 3 -1 3
  text2=[ 3.14][   42][2.500000][-0.50]
  text3=vowels 4 digits 2 other 5
  text4=ab|abc|b
  text5=1 0 1 1 0
  result=U
}
procedure texts;
{ Strings, characters and sets of char; str with and without widths. }
var s, t: string; c: char; i, v, d, o: integer; vowels, digits: set of char;
begin
  s := 'hello, ' + 'world';
  toupper(s);
  text1 := s + ' ' + st(length(s)) + ' ' + st(pos('lo', 'hello')) + ' ' + st(pos('z', s)) + ' ' +
           st(pos('l', 'hello') + 1);
  str(3.14159:5:2, t); text2 := '[' + t + ']';
  str(42:5, t); text2 := text2 + '[' + t + ']';
  str(2.5, t); text2 := text2 + '[' + t + ']';
  str(-0.5:5:2, t); text2 := text2 + '[' + t + ']';
  vowels := ['a', 'e', 'i', 'o', 'u'];
  digits := ['0'..'9'];
  s := 'Route 66 ok';
  for i := 0 to length(s) - 1 do
    begin
      c := s[i];
      if c in vowels then v := v + 1
      else if c in digits then d := d + 1
      else o := o + 1
    end;
  text3 := 'vowels ' + st(v) + ' digits ' + st(d) + ' other ' + st(o);
  text4 := 'a' + 'b';
  text4 := text4 + '|' + text4 + 'c' + '|' + 'b';
  text5 := '';
  if 'abc' = 'abc' then text5 := text5 + '1' else text5 := text5 + '0';
  if 'ab' = 'a' then text5 := text5 + ' 1' else text5 := text5 + ' 0';
  if 'xyz' in ['x'] then text5 := text5 + ' 1' else text5 := text5 + ' 0';
  if vowels * ['a'..'f'] = ['a', 'e'] then text5 := text5 + ' 1' else text5 := text5 + ' 0';
  if vowels + 'y' = vowels then text5 := text5 + ' 1' else text5 := text5 + ' 0'
end;
