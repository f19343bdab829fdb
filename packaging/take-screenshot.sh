#!/usr/bin/env bash
# The metainfo's screenshot, taken by the game itself: its automation driver runs the commands of
# screenshot.jsonl (the consent question answered with analytics off, a few seconds of play, the
# frame drawn offscreen into screenshot.png of the working folder) on a fresh save, with a
# configuration that has no address to post to. Quiet unless it fails.
#   take-screenshot.sh BINARY ASSETS_DIR SAVE_DIR
set -euo pipefail
binary="$1"
assets="$2"
save="$3"
rm -rf "$save"
mkdir -p "$save"
sed -E 's#("URL_(PROD|DEV)": *)"[^"]*"#\1""#' "$assets/BVConfigData.json" >"$save/config.json"
grep -q '"URL_PROD": *""' "$save/config.json" || { echo "take-screenshot: no URL_PROD in the configuration" >&2; exit 1; }
# In a sanitizer build the leak check is off for this run, as for the windowed tests: the video
# libraries SDL loads keep allocations they never free.
if ! SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" RINGBURST_ASSETS="$assets" \
    "$binary" --headless --automation --seed 1 --window 466x1008 --data-dir "$save" --config "$save/config.json" \
    <"$(dirname "$0")/screenshot.jsonl" >"$save/answers.log" 2>"$save/game.log"; then
    cat "$save/answers.log" "$save/game.log" >&2
    echo "take-screenshot: the game failed" >&2
    exit 1
fi
if grep -F "[REQUEST]" "$save/game.log" >&2; then
    echo "take-screenshot: the game sent a request while taking the screenshot" >&2
    exit 1
fi
[ -s screenshot.png ] || { cat "$save/game.log" >&2; echo "take-screenshot: the game drew no screenshot" >&2; exit 1; }
