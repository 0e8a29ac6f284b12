#!/usr/bin/env bash
# The menu screens after the main menu in the real renderer: each screen's pictures are on the
# screenshot where that frame's draw list puts them, in their own colours, over a backdrop that is
# a picture (the animal selection's 3D stage, a ladder's or the career's hunting ground).
set -euo pipefail
hunter="$1"
out="$2/menu_screens_pixels"
source "$(dirname "$0")/window.bash"
check="$(pixelcheck_next_to "$hunter")"
rm -rf "$out"
mkdir -p "$out"

# name, scene, skin, the script lines that bring up the screen.
shoot() {
  local name="$1" scene="$2" skin="$3" setup="$4"
  printf 'setpref Earnings 9000\nsetpref LastLevel 12\nsetpref StagLevelCompleted 5\nload %s\nwait 1\n%b\nscreenshot %s\ntexts\n' \
    "$scene" "$setup" "$out/$name.png" > "$out/$name.hunt"
  if ! run_in_window "$hunter" --size 1024x768 --data-dir "$out/data-$name" --fresh \
      --script "$out/$name.hunt" > "$out/$name.jsonl" 2> "$out/$name.log"; then
    cat "$out/$name.log" >&2
    exit 1
  fi
  grep '"rect"' "$out/$name.jsonl" > "$out/$name-texts.jsonl"
  "$check" screen "$skin" "$out/$name.png" "$out/$name-texts.jsonl"
}

shoot animals AnimalSelection animalselection ""
shoot ladder LevelSelection levelselection ""
shoot career CareerSelection career ""
# The career's details page of mission 2, with its price.
shoot details CareerSelection career "tap 136 313\nframes 3"
shoot shop GunSelection gunshop "tap 970 419\nframes 3"
shoot quick QuickLevels quicklevels ""
