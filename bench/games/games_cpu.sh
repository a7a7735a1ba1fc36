#!/bin/bash
# CPU of the whole program while one of the hub's games plays, share of one core over a
# window of /proc/PID/stat (utime + stime of every thread), on a throwaway desktop: its own
# Xvfb, openbox, xcompmgr and session bus. The arcade game plays endless (nothing typed, it
# never ends); the sushi round lasts 60 s, so keep the window below that.
#
#   bench/games/games_cpu.sh BUILD_DIR arcade|sushi [DISPLAY_NUMBER] [SECONDS]
set -eu
build=${1:?build dir}
game=${2:?arcade or sushi}
display=${3:-420}
seconds=${4:-10}
driver="$build/bin/program_driver"
[ -x "$driver" ] || { echo "no $driver (build the integration tests)"; exit 1; }

work=$(mktemp -d /tmp/games_cpu.XXXXXX)
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/fingora" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    # The accessibility bus the program started lives under this run's folder.
    sleep 0.5
    for p in $(pgrep -f "$work/"); do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The tour put away, the arcade game endless with falling words.
tour=$(printf '{"page":0,"furthestSection":0,"started":true,"dismissed":true,"completed":false,"reminderDismissed":true,"activeSeconds":0,"editedSettings":[]}' | base64 -w0)
cat > "$XDG_CONFIG_HOME/fingora/settings.json" <<JSON
{
    "format": "fingora-settings",
    "values": {
        "arcadeInfinite": {"bool": true},
        "arcadeMode": {"int": 0},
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

pid=$(pgrep -P "$(pgrep -n -f "dbus-run-session -- $driver")" -f "$driver" | head -1)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
if [ -n "${PERF:-}" ]; then perf record --call-graph dwarf,16384 -F 400 -o "$PERF" -p "$pid" -- sleep "$seconds" >/dev/null 2>&1; exit 0; fi
a=$(ticks); sleep "$seconds"; b=$(ticks)
echo "$game: $(awk -v d=$((b - a)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / hz / s }') % of a core over $seconds s"
[ -n "${SHOT:-}" ] && import -window root "$SHOT"
exec 3>&-
