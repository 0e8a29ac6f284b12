#!/usr/bin/env bash
# The showcase in the real renderer by day: the sky's own colours at the top of the picture,
# darkening towards the zenith, and the fog pulling the far hills to its colour while the grass at
# the player's feet keeps its own.
set -euo pipefail
hunter="$1"
out="$2/showcase_sky_fog"
source "$(dirname "$0")/window.bash"
check="$(dirname "$hunter")/hunter_worldcheck"
rm -rf "$out"
mkdir -p "$out"

cat > "$out/day.hunt" << SCRIPT
frames 30
screenshot $out/fog.png
set Showcase.fog false
frames 2
screenshot $out/clear.png
SCRIPT
if ! run_in_window "$hunter" --size 1024x768 --data-dir "$out/data" --fresh --scene Showcase \
    --script "$out/day.hunt" > "$out/day.jsonl" 2> "$out/day.log"; then
  cat "$out/day.log" >&2
  exit 1
fi
# The showcase's sky and fog colours.
"$check" sky "$out/fog.png" 0.20,0.42,0.80 0.72,0.82,0.92
"$check" sky "$out/clear.png" 0.20,0.42,0.80 0.72,0.82,0.92
# Far: the hills straight ahead between the woods, above the herd. Near: the grass left of the rifle.
"$check" fog "$out/fog.png" "$out/clear.png" 0.70,0.76,0.82 340,285,150,40 100,560,300,120
