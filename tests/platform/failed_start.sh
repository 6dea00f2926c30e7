#!/usr/bin/env bash
# A run whose platform cannot start still ends as every run ends: exit code 1, the message on
# stderr and in the event log, exit.png of the blank start screen, and "exit 1" last.
source "$(dirname "$0")/../script_env.bash"
cp "$source/fonts/tutorial.fon" .
printf 'Enter bogus\n' > bad_keys.txt

check() {  # NAME MESSAGE, then the environment for the run
    local name=$1 message=$2; shift 2
    set +e
    env "$@" QX_EVENTS="$name.log" QX_SHOTS="$name" "$build/qxtut" 2> "$name.err"; code=$?
    set -e
    [ "$code" = 1 ] || fail "$name: exit $code"
    grep -qF "$message" "$name.err" || fail "$name: stderr $(cat "$name.err")"
    grep -q "^box .*$message" "$name.log" || fail "$name: log $(cat "$name.log")"
    [ "$(tail -n 2 "$name.log")" = $'shot exit\nexit 1' ] || fail "$name: log ends $(cat "$name.log")"
    [ -s "$name/exit.png" ] || fail "$name: no exit.png"
}

check video 'QX_VIDEO must be window or headless' QX_VIDEO=vga
check keys 'cannot read "bogus"' QX_VIDEO=headless QX_KEYS=bad_keys.txt
# With no display to reach, the window cannot open.
if ! env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 QX_VIDEO=window QX_KEYS=/dev/null \
        "$build/qxtut" >/dev/null 2>&1; then
    check window 'QX_VIDEO=headless' -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 QX_VIDEO=window
fi
echo ok
