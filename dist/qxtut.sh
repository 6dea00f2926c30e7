#!/bin/sh
# qxtut as installed: starts the tutor on the bundled course and its font.
#
# The tutor reads its course from the folder QXTUT names, and its font "tutorial.fon" and the
# student's work "tutorial.fil" from the folder it runs in. Here QXTUT, when it is not set,
# names the bundled course. Test and demo mode, and a folder that holds a font of its own, run
# in the current folder as they always do (the test's tutorial.fil, the demo's p.pas and
# s.pas are there). Otherwise, as when started from the desktop, the tutor runs in the
# student's own folder, ${XDG_DATA_HOME:-$HOME/.local/share}/qxtut, made on first use with the
# bundled font linked into it.
self=$(readlink -f -- "$0") || exit 1
prefix=$(dirname -- "$(dirname -- "$self")")
data="$prefix/share/qxtut"
program="$prefix/libexec/qxtut/qxtut"

if [ -z "${QXTUT+set}" ]; then
  QXTUT=$data
  export QXTUT
fi

in_place=no
[ -e tutorial.fon ] && in_place=yes
for word in "$@"; do
  case $word in
    test | demo | --version) in_place=yes ;;
  esac
done

if [ "$in_place" = no ]; then
  home="${XDG_DATA_HOME:-${HOME:?}/.local/share}/qxtut"
  mkdir -p -- "$home" && cd -- "$home" || exit 1
  [ -e tutorial.fon ] || ln -sf -- "$data/tutorial.fon" tutorial.fon || exit 1
fi
exec "$program" "$@"
