#!/usr/bin/env bash
# make install's tree runs: the programs, the font, the bundled courses with their indexes,
# the manual pages and the desktop entry land under the prefix within DESTDIR, and the
# installed tutor, started from a folder of no course, finds its course and font and keeps the
# student's work in the student's own folder.
source "$(dirname "$0")/../script_env.bash"
prefix=/opt/qx
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >install.log || fail "install: $(cat install.log)"
tree=$root$prefix

for file in bin/qxtool bin/qxtut libexec/qxtut/qxtut libexec/qxtut/qxtut-window.so share/qxtut/tutorial.fon \
            share/man/man1/qxtut.1 share/man/man1/qxtool.1 share/applications/qxtut.desktop \
            share/doc/qxtut/authoring.md; do
  [ -s "$tree/$file" ] || fail "$file not installed"
done
for course in "$source"/courses/*.txt; do
  name=$(basename "$course" .txt)
  cmp -s "$course" "$tree/share/qxtut/$name.txt" || fail "$name.txt not installed"
  [ -s "$tree/share/qxtut/$name.inx" ] || fail "$name.inx not made"
done
grep -qx "Exec=$prefix/bin/qxtut" "$tree/share/applications/qxtut.desktop" || fail "desktop entry: $(cat "$tree/share/applications/qxtut.desktop")"
for page in qxtut qxtool; do
  man --warnings -l "$tree/share/man/man1/$page.1" 2>warnings.txt >page.txt || fail "man $page"
  [ ! -s warnings.txt ] || fail "man $page: $(cat warnings.txt)"
  grep -q "^NAME" page.txt || fail "man $page has no NAME"
done

"$tree/bin/qxtool" --version | grep -q '^qxtool ' || fail "installed qxtool --version"
"$tree/bin/qxtut" --version | grep -q '^qxtut ' || fail "installed qxtut --version"
"$tree/bin/qxtool" check "$tree/share/qxtut/zedevur.txt" --seeds 1 --jobs 2 >check.txt || fail "installed course: $(cat check.txt)"

# A student starts the installed tutor in an empty folder: the title, the menu, the first
# tutorial's first problem, then the end of the key script, which saves the tutorial.
mkdir elsewhere shots
export HOME=$work/home XDG_DATA_HOME=
printf 'Enter\nEnter\nshot problem\n' > keys.txt
(cd elsewhere && QX_KEYS=$work/keys.txt QX_SHOTS=$work/shots QX_EVENTS=$work/run.log "$tree/bin/qxtut") \
  || fail "installed tutor: $(cat run.log)"
[ "$(tail -n 1 run.log)" = "exit 0" ] || fail "installed tutor did not end in order: $(cat run.log)"
[ -s shots/problem.png ] || fail "no problem screen"
[ -z "$(ls -A elsewhere)" ] || fail "the tutor wrote into the folder it was started in: $(ls elsewhere)"
student=$HOME/.local/share/qxtut
[ -e "$student/tutorial.fon" ] || fail "no font in the student's folder"
"$tree/bin/qxtool" show "$student/tutorial.fil" > state.txt || fail "no tutorial saved"
grep -qx 'problem.1.tries=0' state.txt || fail "the saved tutorial: $(cat state.txt)"

# A folder with its own font and course runs in place, as the tutor always does.
mkdir own
cp "$source/fonts/tutorial.fon" "$source/courses/zedevur.txt" own/
"$tree/bin/qxtool" index own/zedevur.txt
printf 'Enter\nEnter\n' > keys2.txt
(cd own && QXTUT= QX_KEYS=$work/keys2.txt "$tree/bin/qxtut") || fail "installed tutor in place"
[ -s own/tutorial.fil ] || fail "the tutor did not run in the folder holding a font"
echo ok
