#!/bin/bash
# Renders the settings panel, the practice hub's chooser and the tour's first page in each
# interface language into one folder, so every language can be looked over side by side:
#
#   tools/language_gallery/language_gallery.sh --out DIR [--bin DIR] [--resources DIR]
#       [--theme dark|light] [CODE...]
#
# Writes DIR/<code>-settings.png, DIR/<code>-hub.png and DIR/<code>-tour.png; without codes,
# all 23 languages. --resources renders from another resources folder (one holding Locales/),
# for tables that are not in this checkout yet.
set -eu

here=$(cd "$(dirname "$0")/../.." && pwd)
bin="$here/build/bin"
out=""
theme=dark
codes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --out) out=$2; shift 2 ;;
        --bin) bin=$2; shift 2 ;;
        --resources) export FINGORA_RESOURCES=$(cd "$2" && pwd); shift 2 ;;
        --theme) theme=$2; shift 2 ;;
        -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
        -*) echo "unknown option: $1" >&2; exit 2 ;;
        *) codes+=("$1"); shift ;;
    esac
done
if [ -z "$out" ]; then
    echo "--out DIR is required" >&2
    exit 2
fi
if [ ${#codes[@]} -eq 0 ]; then
    codes=(en nb sv da fi de nl fr es it pt-BR pl cs ru uk tr ja ko zh-Hans zh-Hant hi id vi)
fi
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The galleries chatter on stderr; show it only when one fails.
run() {
    "$@" >"$scratch/log" 2>&1 || { cat "$scratch/log" >&2; echo "failed: $*" >&2; exit 1; }
}

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for code in "${codes[@]}"; do
    work="$scratch/$code"
    mkdir -p "$work"
    run "$bin/settings_gallery" --out "$work" --language "$code" --theme "$theme" --panel-only
    run "$bin/hub_gallery" --out "$work" --language "$code" --theme "$theme" --screen chooser
    run "$bin/tour_gallery" --out "$work" --language "$code" --theme "$theme" --first-page-only
    cp "$work/$code-$theme-panel-top.png" "$out/$code-settings.png"
    cp "$work/hub-chooser-colored-$theme.png" "$out/$code-hub.png"
    cp "$work/$theme-tour-page-00.png" "$out/$code-tour.png"
    echo "$code"
done
