#!/usr/bin/env bash
# Records a session in a real window under Xvfb, steered with real X input (xdotool: the new-game question
# answered, a dragged joystick, held keys, a click on the settings), closed as a window manager would
# (SIGTERM), then plays the replay headless with --check. Exits 77 (skipped) when Xvfb or xdotool is missing.
#   record_in_a_window.sh ISLES WORK_DIR
set -u
isles=$1 work=$2
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed (apt-get install -y xvfb xdotool)"; exit 77; }
done
mkdir -p "$work"
rm -f "$work"/save.db* "$work"/window.replay
display=""
for n in $(seq 150 199); do [[ -e /tmp/.X$n-lock ]] || { display=:$n; break; }; done
[[ -n $display ]] || { echo "no free X display"; exit 1; }
Xvfb $display -screen 0 540x960x24 >/dev/null 2>&1 & xvfb=$!
game=""
cleanup() {
  [[ -n $game ]] && kill $game 2>/dev/null && wait $game 2>/dev/null
  kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
}
trap cleanup EXIT
sleep 1
export DISPLAY=$display
"$isles" --size 540x960 --save "$work/save.db" --new-game --record "$work/window.replay" >"$work/window.log" 2>&1 & game=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --pid $game 2>/dev/null | tail -n1)
  [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "the game opened no window:"; cat "$work/window.log"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 2
xdotool key Return; sleep 1  # start over
drag() {  # x y dx dy seconds
  xdotool mousemove $((X + $1)) $((Y + $2)) mousedown 1; sleep 0.05
  xdotool mousemove $((X + $1 + $3 / 2)) $((Y + $2 + $4 / 2)); sleep 0.05
  xdotool mousemove $((X + $1 + $3)) $((Y + $2 + $4)); sleep "$5"; xdotool mouseup 1
}
drag 270 700 0 -80 1.5
xdotool keydown d; sleep 1; xdotool keyup d
drag 270 700 70 40 1
xdotool mousemove $((X + 495)) $((Y + 55)) click 1; sleep 0.5
xdotool key Escape; sleep 0.5
drag 270 700 -60 60 1
kill -TERM $game
wait $game; status=$?
game=""
[[ $status -eq 0 ]] || { echo "the recorded game exited with $status:"; cat "$work/window.log"; exit 1; }
[[ -s $work/window.replay ]] || { echo "no replay was written"; exit 1; }
"$isles" --replay "$work/window.replay" --check
