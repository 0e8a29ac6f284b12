#!/usr/bin/env bash
# The showcase's two cameras in the real renderer: with the view camera switched off nothing but
# the rifle is drawn; with it on, the world fills the picture and the rifle camera draws over it.
# And the herd plays its clips: the animals move between frames.
set -euo pipefail
hunter="$1"
out="$2/showcase_cameras"
source "$(dirname "$0")/window.bash"
check="$(dirname "$hunter")/hunter_worldcheck"
rm -rf "$out"
mkdir -p "$out"

cat > "$out/cameras.hunt" << SCRIPT
frames 30
screenshot $out/view.png
set Showcase.viewCamera false
frames 1
screenshot $out/rifle.png
set Showcase.viewCamera true
set Showcase.closeUp true
frames 2
screenshot $out/herd1.png
frames 12
screenshot $out/herd2.png
SCRIPT
if ! run_in_window "$hunter" --size 1024x768 --data-dir "$out/data" --fresh --scene Showcase \
    --script "$out/cameras.hunt" > "$out/cameras.jsonl" 2> "$out/cameras.log"; then
  cat "$out/cameras.log" >&2
  exit 1
fi
"$check" overlay "$out/view.png" "$out/rifle.png"
# The band of the picture where the first row of the herd stands, seen from near by.
"$check" moves "$out/herd1.png" "$out/herd2.png" 0,250,1024,250
