#!/usr/bin/env bash
# The main menu in the real renderer, looked at as a player would: after the slide-in the logo and
# the play, rate and more buttons are on the screenshot where that frame's draw list puts them, in
# their own colours, over a painted backdrop. Both ways of asking for a screenshot are covered, and a
# wide screen, where the frame is stretched 1.875 times across and 1.40625 times down.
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

cat > "$out/wide.hunt" << SCRIPT
frames 150
screenshot $out/wide.png
texts
SCRIPT
if ! run_in_window "$hunter" --size 1920x1080 --data-dir "$out/data3" --fresh --scene Newmenu \
    --script "$out/wide.hunt" > "$out/wide.jsonl" 2> "$out/wide.log"; then
  cat "$out/wide.log" >&2
  exit 1
fi
grep '"rect"' "$out/wide.jsonl" > "$out/wide-texts.jsonl"
grep -q '"name":"logo".*"rect":\[451.88,14.06,1016.25,421.88\]' "$out/wide-texts.jsonl" || {
  echo "the logo is not stretched with the frame" >&2
  exit 1
}
"$check" menu "$out/wide.png" "$out/wide-texts.jsonl"
