#!/bin/bash
# CPU of the whole program while one of the hub's games plays, on a throwaway desktop (see
# ../desktop.sh). The arcade game plays endless (nothing typed, it never ends); the sushi round
# lasts 60 s, so keep the window below that.
#
#   bench/games/games_cpu.sh BUILD_DIR arcade|sushi [DISPLAY_NUMBER] [SECONDS]
set -eu
game=${2:?arcade or sushi}
display=${3:-420}
seconds=${4:-10}
. "$(dirname "$0")/../desktop.sh"
desktop_init "${1:?build dir}" games_cpu

# The arcade game endless with falling words.
desktop_settings '"arcadeInfinite": {"bool": true}, "arcadeMode": {"int": 0},'
desktop_start "$display"
echo hub >&3
sleep 2
hub=$(xdotool search --onlyvisible --name '^Fingora Practice$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$hub")"
row=329; [ "$game" = sushi ] && row=387
xdotool mousemove $((X + 280)) $((Y + row))
sleep 0.5
xdotool click 1
sleep 1
[ -n "${SHOT:-}" ] && import -window root "${SHOT%.png}-start.png"
xdotool key space
sleep 2
echo "game $game" >&3
sleep 0.5
grep -q "^game phase=1" "$work/out" || { echo "the game did not start"; exit 1; }

desktop_measure "$game" "$seconds"
exec 3>&-
