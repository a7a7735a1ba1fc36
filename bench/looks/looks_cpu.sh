#!/bin/bash
# CPU of the whole program while an animated look plays with nothing typed, on a throwaway
# desktop (see ../desktop.sh).
#   hands     the colour-cycling keyboard with the hands over it
#   keyboard  the colour-cycling keyboard alone
#   counter   the speed counter's colour-cycling look (the keyboard in its plain colours)
#
#   bench/looks/looks_cpu.sh BUILD_DIR hands|keyboard|counter [DISPLAY_NUMBER] [SECONDS]
set -eu
look=${2:?hands, keyboard or counter}
display=${3:-430}
seconds=${4:-10}
. "$(dirname "$0")/../desktop.sh"
desktop_init "${1:?build dir}" looks_cpu

hands=false; color=4; counter=false
case "$look" in
hands) hands=true ;;
keyboard) ;;
counter) color=0; counter=true ;;
*) echo "unknown look $look"; exit 1 ;;
esac
desktop_settings "\"keyboardColorMode\": {\"int\": $color}, \"showHandsOverlay\": {\"bool\": $hands},
        \"counterWindowEnabled\": {\"bool\": $counter}, \"counterThemeMode\": {\"int\": 2},
        \"counterTheme\": {\"int\": 3},"
desktop_start "$display"
# Past the launch's fades and the meters' first seconds.
sleep 12

desktop_measure "$look" "$seconds"
exec 3>&-
