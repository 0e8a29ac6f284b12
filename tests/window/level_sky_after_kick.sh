#!/usr/bin/env bash
# A hunt in the real renderer: the stand leaves the sky open above the hunter. Right after a shot's
# kick the band of the picture between the HUD's panels at the top is the day sky, with no timber
# across it. (The kick eases off frame by frame, so the picture does not hang on the frame times
# of a busy machine, as a drag would.)
set -euo pipefail
hunter="$1"
out="$2/level_sky_after_kick"
source "$(dirname "$0")/window.bash"
check="$(dirname "$hunter")/hunter_worldcheck"
rm -rf "$out"
mkdir -p "$out"

{
  echo "setpref Gun 5"
  echo "set DragonCounter.totalanimals 2"
  echo "set GUI_Controller.time_Limit 120"
  echo "load Level5"
  echo "wait 1.5"
  echo "tap 221 617"
  echo "wait 2.5"
  echo "touch 0 began 943 667"
  echo "frames 1"
  echo "touch 0 ended 943 667"
  echo "frames 3"
  echo "screenshot $out/kick.png"
} > "$out/sky.hunt"
if ! run_in_window "$hunter" --size 1024x768 --data-dir "$out/data" --fresh --scene Level5 \
    --script "$out/sky.hunt" > "$out/sky.jsonl" 2> "$out/sky.log"; then
  cat "$out/sky.log" >&2
  exit 1
fi
# The day sky's zenith and horizon; the band between the time panel and the kill counter.
"$check" sky "$out/kick.png" 0.24,0.46,0.80 0.70,0.82,0.93 260,0,410,30
