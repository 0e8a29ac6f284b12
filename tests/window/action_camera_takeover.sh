#!/usr/bin/env bash
# The action camera in the real renderer: a shot from far enough back at the boar (it stands still)
# takes the picture (the log says so, and the rifle over the view is gone while the camera rides
# with the bullet), and once the boar is struck the picture goes back to the view as it was.
set -euo pipefail
hunter="$1"
out="$2/action_camera_takeover"
source "$(dirname "$0")/window.bash"
check="$(dirname "$hunter")/hunter_worldcheck"
rm -rf "$out"
mkdir -p "$out"

cat > "$out/takeover.hunt" << SCRIPT
setpref Gun 1
set Showcase.hunt 1
load Showcase
frames 30
screenshot $out/before.png
set Showcase.range 60
set Showcase.preset 0
set Showcase.shot "boar body"
frames 3
screenshot $out/during.png
expect log ACTION: the action camera takes the picture
wait 6
expect tag boar deadbody
expect log ACTION: the picture goes back to the 3 cameras it came from
expect static timeScale 1
screenshot $out/after.png
SCRIPT
if ! run_in_window "$hunter" --size 1024x768 --data-dir "$out/data" --fresh --scene Showcase \
    --script "$out/takeover.hunt" > "$out/takeover.jsonl" 2> "$out/takeover.log"; then
  cat "$out/takeover.log" >&2
  exit 1
fi
# The meadow in front of the stand, where nothing walks: another picture while the action camera
# draws, the same one once the view has it back. The rifle over the view (it sways a little with
# the hunter's breath) is gone while the action camera draws.
meadow=0,460,600,300
rifle=620,560,380,200
"$check" moves "$out/before.png" "$out/during.png" "$meadow"
"$check" moves "$out/before.png" "$out/during.png" "$rifle"
"$check" still "$out/before.png" "$out/after.png" "$meadow"
