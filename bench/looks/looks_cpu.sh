#!/bin/bash
# CPU of the whole program while an animated look plays with nothing typed, share of one core
# over a window of /proc/PID/stat (utime + stime of every thread), on a throwaway desktop: its
# own Xvfb, openbox, xcompmgr and session bus.
#   hands     the colour-cycling keyboard with the hands over it
#   keyboard  the colour-cycling keyboard alone
#   counter   the speed counter's colour-cycling look (the keyboard in its plain colours)
#
#   bench/looks/looks_cpu.sh BUILD_DIR hands|keyboard|counter [DISPLAY_NUMBER] [SECONDS]
set -eu
build=${1:?build dir}
look=${2:?hands, keyboard or counter}
display=${3:-430}
seconds=${4:-10}
driver="$build/bin/program_driver"
[ -x "$driver" ] || { echo "no $driver (build the integration tests)"; exit 1; }

work=$(mktemp -d /tmp/looks_cpu.XXXXXX)
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/fingora" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    sleep 0.5
    for p in $(pgrep -f "$work/"); do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

hands=false; color=4; counter=false
case "$look" in
hands) hands=true ;;
keyboard) ;;
counter) color=0; counter=true ;;
*) echo "unknown look $look"; exit 1 ;;
esac
tour=$(printf '{"page":0,"furthestSection":0,"started":true,"dismissed":true,"completed":false,"reminderDismissed":true,"activeSeconds":0,"editedSettings":[]}' | base64 -w0)
cat > "$XDG_CONFIG_HOME/fingora/settings.json" <<JSON
{
    "format": "fingora-settings",
    "values": {
        "keyboardColorMode": {"int": $color},
        "showHandsOverlay": {"bool": $hands},
        "counterWindowEnabled": {"bool": $counter},
        "counterThemeMode": {"int": 2},
        "counterTheme": {"int": 3},
        "onboardingJourneyV2": {"data": "$tour"}
    },
    "version": 1
}
JSON

export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & pids+=($!)
xcompmgr >/dev/null 2>&1 & pids+=($!)
sleep 1

mkfifo "$work/in"
LANGUAGE=en LANG=C.UTF-8 NO_AT_BRIDGE=1 dbus-run-session -- "$driver" <"$work/in" >"$work/out" 2>/dev/null & pids+=($!)
exec 3>"$work/in"
for _ in $(seq 100); do grep -q '^ready' "$work/out" 2>/dev/null && break; sleep 0.1; done
# Past the launch's fades and the meters' first seconds.
sleep 12

pid=$(pgrep -P "$(pgrep -n -f "dbus-run-session -- $driver")" -f "$driver" | head -1)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
if [ -n "${PERF:-}" ]; then perf record --call-graph dwarf,16384 -F 400 -o "$PERF" -p "$pid" -- sleep "$seconds" >/dev/null 2>&1; exit 0; fi
a=$(ticks); sleep "$seconds"; b=$(ticks)
echo "$look: $(awk -v d=$((b - a)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / hz / s }') % of a core over $seconds s"
[ -n "${SHOT:-}" ] && import -window root "$SHOT"
exec 3>&-
