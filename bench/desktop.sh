# Shared by the bench scripts that measure the running program: a throwaway desktop of its own
# (Xvfb, openbox, xcompmgr, a session bus), the integration tests' program_driver on it, and the
# program's CPU as a share of one core over a window of /proc/PID/stat (utime + stime of every
# thread). Source it, then call the functions in order.

# desktop_init BUILD_DIR NAME: a private home under a fresh folder, cleaned up on exit.
desktop_init() {
    driver="$1/bin/program_driver"
    [ -x "$driver" ] || { echo "no $driver (build the integration tests)"; exit 1; }
    work=$(mktemp -d "/tmp/$2.XXXXXX")
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
    mkdir -p "$XDG_CONFIG_HOME/fingora" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    pids=()
    trap desktop_cleanup EXIT
}

desktop_cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    # The accessibility bus the program started lives under this run's folder.
    sleep 0.5
    for p in $(pgrep -f "$work/"); do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}

# desktop_settings 'JSON VALUES,': the settings file, with these values and the tour put away.
desktop_settings() {
    local tour
    tour=$(printf '{"page":0,"furthestSection":0,"started":true,"dismissed":true,"completed":false,"reminderDismissed":true,"activeSeconds":0,"editedSettings":[]}' | base64 -w0)
    cat > "$XDG_CONFIG_HOME/fingora/settings.json" <<JSON
{
    "format": "fingora-settings",
    "values": {
        $1
        "onboardingJourneyV2": {"data": "$tour"}
    },
    "version": 1
}
JSON
}

# desktop_start DISPLAY_NUMBER: the desktop, and the driver reading commands from fd 3.
desktop_start() {
    export DISPLAY=":$1"
    Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >/dev/null 2>&1 & pids+=($!)
    xcompmgr >/dev/null 2>&1 & pids+=($!)
    sleep 1
    mkfifo "$work/in"
    LANGUAGE=en LANG=C.UTF-8 NO_AT_BRIDGE=1 dbus-run-session -- "$driver" <"$work/in" >"$work/out" 2>/dev/null & pids+=($!)
    exec 3>"$work/in"
    for _ in $(seq 100); do grep -q '^ready' "$work/out" 2>/dev/null && break; sleep 0.1; done
}

# desktop_measure LABEL SECONDS: prints the program's share of a core (PERF=FILE records a
# profile instead; SHOT=FILE.png keeps a picture of the screen afterwards).
desktop_measure() {
    local pid hz a b
    pid=$(pgrep -P "$(pgrep -n -f "dbus-run-session -- $driver")" -f "$driver" | head -1)
    hz=$(getconf CLK_TCK)
    if [ -n "${PERF:-}" ]; then
        perf record --call-graph dwarf,16384 -F 400 -o "$PERF" -p "$pid" -- sleep "$2" >/dev/null 2>&1
        return
    fi
    a=$(awk '{print $14 + $15}' "/proc/$pid/stat"); sleep "$2"; b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    echo "$1: $(awk -v d=$((b - a)) -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f", 100 * d / hz / s }') % of a core over $2 s"
    if [ -n "${SHOT:-}" ]; then import -window root "$SHOT"; fi
}
