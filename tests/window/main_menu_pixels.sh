#!/usr/bin/env bash
# The main menu in the real renderer, looked at as a player would: after the slide-in the logo and
# the play, rate and more buttons are on the screenshot where that frame's draw list puts them, in
# their own colours, over a painted backdrop. Both ways of asking for a screenshot are covered.
set -euo pipefail
hunter="$1"
out="$2/main_menu_pixels"
source "$(dirname "$0")/window.bash"
check="$(pixelcheck_next_to "$hunter")"
rm -rf "$out"
mkdir -p "$out"

cat > "$out/menu.hunt" << SCRIPT
frames 150
screenshot $out/menu.png
texts
SCRIPT
if ! run_in_window "$hunter" --size 1024x768 --data-dir "$out/data" --fresh --scene Newmenu \
    --script "$out/menu.hunt" > "$out/menu.jsonl" 2> "$out/menu.log"; then
  cat "$out/menu.log" >&2
  exit 1
fi
grep '"rect"' "$out/menu.jsonl" > "$out/texts.jsonl"
"$check" menu "$out/menu.png" "$out/texts.jsonl"

# The option form: the same menu, fully slid in after 150 frames, so the same layout holds.
if ! run_in_window "$hunter" --size 1024x768 --data-dir "$out/data2" --fresh --scene Newmenu \
    --frames 150 --screenshot "$out/option.png" > "$out/option.out" 2> "$out/option.log"; then
  cat "$out/option.log" >&2
  exit 1
fi
"$check" menu "$out/option.png" "$out/texts.jsonl"
"$check" nospinner "$out/option.png"
