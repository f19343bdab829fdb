#!/usr/bin/env bash
# Writes the man page of the game from its own --help and --version, with its simulate
# subcommand's options and the sections of SECTIONS_FILE added.
#   make-manpage.sh BINARY HELP2MAN SECTIONS_FILE OUTPUT
set -euo pipefail
binary="$1"
help2man="$2"
sections="$3"
output="$4"
include="$output.include"
# help2man dates the page by SOURCE_DATE_EPOCH: by default the last commit's time, not today.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && epoch="$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null)"; then
    export SOURCE_DATE_EPOCH="$epoch"
fi

# The subcommand's options as a section of their own: each "  --option LABEL  text" line of its
# --help becomes a tagged paragraph.
{
    echo "[SIMULATE]"
    echo '\fBringburst simulate \-\-out\fR \fIDIR\fR [\fIOPTIONS\fR]'
    echo ".PP"
    "$binary" simulate --help | sed -n '1s/^\(.\)/\u\1/p'
    "$binary" simulate --help | sed -n 's/^  \(-[^ ].*[^ ]\)  \{2,\}\(.*\)$/.TP\n\\fB\1\\fR\n\2/p' | sed 's/-/\\-/g'
    echo
    cat "$sections"
} >"$include"
# help2man runs the program through the shell: from its own folder, a path with spaces is no matter.
(cd "$(dirname "$binary")" && "$help2man" --no-info --no-discard-stderr --section 6 \
    --name "rings of blocks, balls, rockets and your finger" --include "$include" --output "$output" \
    "./$(basename "$binary")")
rm -f "$include"
