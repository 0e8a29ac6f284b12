#!/usr/bin/env bash
# A hunt in the real renderer: the stand leaves the sky open above the hunter. Right after a shot's
# kick, looking ahead and looking up, the band of the picture between the HUD's panels at the top
# is the day sky, with no timber across it.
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
  echo "wait 1.5"
  # A short drag up the aiming half pitches the view up, the kick on top of it.
  echo "touch 0 began 200 700"
  echo "frames 2"
  for y in $(seq 692 -4 684); do
    echo "touch 0 moved 200 $y"
    echo "frames 2"
  done
  echo "touch 0 ended 200 684"
  echo "wait 1"
  echo "touch 0 began 943 667"
  echo "frames 1"
  echo "touch 0 ended 943 667"
  echo "frames 3"
  echo "screenshot $out/up.png"
} > "$out/sky.hunt"
if ! run_in_window "$hunter" --size 1024x768 --data-dir "$out/data" --fresh --scene Level5 \
    --script "$out/sky.hunt" > "$out/sky.jsonl" 2> "$out/sky.log"; then
  cat "$out/sky.log" >&2
  exit 1
fi
# The day sky's zenith and horizon; the band between the time panel and the kill counter.
"$check" sky "$out/kick.png" 0.24,0.46,0.80 0.70,0.82,0.93 260,0,410,30
"$check" sky "$out/up.png" 0.24,0.46,0.80 0.70,0.82,0.93 260,0,410,30
