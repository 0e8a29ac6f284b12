#!/usr/bin/env bash
# The night-vision goggles in the real renderer: on both cameras, the whole picture turns green,
# and it is still a picture, brighter where the scene is brighter; at night, with the sun off and
# the night's dim ambient light, they lift the picture to a readable one.
set -euo pipefail
hunter="$1"
out="$2/showcase_night_vision"
source "$(dirname "$0")/window.bash"
check="$(dirname "$hunter")/hunter_worldcheck"
rm -rf "$out"
mkdir -p "$out"

cat > "$out/goggles.hunt" << SCRIPT
frames 30
screenshot $out/plain.png
set Showcase.nightVision true
frames 1
screenshot $out/goggles.png
set Showcase.nightVision false
set Showcase.night true
set Showcase.fog false
frames 2
screenshot $out/night.png
set Showcase.nightVision true
frames 1
screenshot $out/night-goggles.png
SCRIPT
if ! run_in_window "$hunter" --size 1024x768 --data-dir "$out/data" --fresh --scene Showcase \
    --script "$out/goggles.hunt" > "$out/goggles.jsonl" 2> "$out/goggles.log"; then
  cat "$out/goggles.log" >&2
  exit 1
fi
"$check" green "$out/goggles.png" "$out/plain.png"
"$check" green "$out/night-goggles.png" "$out/night.png" 3
if grep -q "no image effect named" "$out/goggles.log"; then
  echo "the goggles' effect is not known to the renderer" >&2
  exit 1
fi
