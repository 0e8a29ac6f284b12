#!/usr/bin/env bash
# A click on PLAY in the real window, through the same input path as a player's (SDL mouse events in
# the window's event queue): the click sound reaches the mixer, and after the transition's wait the
# large busy indicator turns in the middle of the screen while the next scene is loaded.
set -euo pipefail
hunter="$1"
out="$2/play_button_click"
source "$(dirname "$0")/window.bash"
check="$(pixelcheck_next_to "$hunter")"
rm -rf "$out"
mkdir -p "$out"

# The play button at 1024x768 once slid in: (W - 342, H/2 + 40, 342, 119).
{
  echo "frames 150"
  echo "texts"
  echo "screenshot $out/before.png"
  echo "tap 853 483"
  echo "frames 2"
  echo "expect log audio playstyle"
  echo "expect log AUDIO: first play of 'btnaudio'"
  # Every frame from here on, past the one-second wait: the indicator must show on some of them.
  for i in $(seq -w 1 45); do echo "screenshot $out/after$i.png"; done
} > "$out/click.hunt"

if ! run_in_window "$hunter" --size 1024x768 --data-dir "$out/data" --fresh --scene Newmenu \
    --script "$out/click.hunt" > "$out/click.jsonl" 2> "$out/click.log"; then
  cat "$out/click.jsonl" "$out/click.log" >&2
  exit 1
fi
cat "$out/click.jsonl" | grep '"expect"'

grep -q '"name":"playstyle".*"rect":\[682.00,424.00,342.00,119.00\]' "$out/click.jsonl" || {
  echo "the play button is not where the tap aims" >&2
  grep playstyle "$out/click.jsonl" >&2
  exit 1
}
"$check" nospinner "$out/before.png"
# Right after the click the wait has only begun: no indicator yet.
"$check" nospinner "$out/after01.png"
shown=0
for shot in "$out"/after*.png; do
  if "$check" spinner large "$shot" > "$out/check.txt"; then shown=$((shown + 1)); fi
done
echo "large indicator on $shown of 45 frames after the click"
[ "$shown" -ge 2 ]
# The load was asked for: the next scene, or the line saying it is not built yet.
grep -q "LevelSelection" "$out/click.log"
