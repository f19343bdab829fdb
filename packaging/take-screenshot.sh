#!/usr/bin/env bash
# The metainfo's screenshot, taken by the game itself: its automation driver runs the commands of
# screenshot.jsonl (answer the first run's consent question, play a few seconds, draw the frame
# offscreen into screenshot.png of the working folder) on a fresh save.
#   take-screenshot.sh BINARY ASSETS_DIR SAVE_DIR
set -euo pipefail
binary="$1"
rm -rf "$3"
# In a sanitizer build the leak check is off for this run, as for the windowed tests: the video
# libraries SDL loads keep allocations they never free.
SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" RINGBURST_ASSETS="$2" \
    "$binary" --headless --automation --seed 1 --window 466x1008 --data-dir "$3" \
    <"$(dirname "$0")/screenshot.jsonl" >/dev/null
[ -s screenshot.png ] || { echo "take-screenshot: the game drew no screenshot" >&2; exit 1; }
