#!/usr/bin/env bash
# qxtool render as an author uses it: usage errors, the font it finds, a drawn PNG, and a
# text whose error ends the command with the message.
source "$(dirname "$0")/../script_env.bash"
run() { set +e; out=$("$build/qxtool" render "$@" 2>&1); code=$?; set -e; }

run; [ "$code" = 2 ] || fail "no text: exit $code"
run 'x' ; [ "$code" = 2 ] || fail "no -o: exit $code"
run 'x' -o a.png --bogus; [ "$code" = 2 ] || fail "unknown option: exit $code"

run 'x' -o a.png --font missing.fon
[ "$code" = 1 ] || fail "missing font: exit $code"
[ "$out" = "Font file missing.fon not found." ] || fail "missing font said: $out"

# A fraction, with the font named, then found in the current folder: the same picture.
run '\x1d\xdb1\xdd/\xdbx+1\xdd' -o named.png --font "$source/fonts/tutorial.fon"
[ "$code" = 0 ] || fail "render: exit $code: $out"
[ "$(head -c 8 named.png | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "not a PNG"
cp "$source/fonts/tutorial.fon" .
run '\x1d\xdb1\xdd/\xdbx+1\xdd' -o found.png
[ "$code" = 0 ] || fail "render with the folder's font: exit $code"
cmp -s named.png found.png || fail "the two fonts gave different pictures"
run 'y' -o other.png
cmp -s named.png other.png && fail "another text gave the same picture"
# A text may begin with a minus sign.
run '-x' -o minus.png
[ "$code" = 0 ] || fail "text with a leading minus: exit $code: $out"
cmp -s named.png minus.png && fail "the minus text gave the fraction's picture"
run '-x' '-y' -o two.png; [ "$code" = 2 ] || fail "two texts: exit $code"

run 'a\x7f10,10,0,0;' -o bad.png
[ "$code" = 1 ] || fail "open graphic: exit $code"
[ "$out" = "Missing #127 at end of graphics." ] || fail "open graphic said: $out"

# A message that quotes the text writes its codes back in the escapes they were given in.
run 'a{\x80' --markup -o bad.png
[ "$code" = 1 ] || fail "unmatched brace: exit $code"
[ "$out" = 'Line 1: Unmatched {: {\x80' ] || fail "unmatched brace said: $out"
echo ok
