# What the desktop tests share: their own X server (Xvfb, on a display number
# the server picks) with openbox, bounded waits, the windows of the program by
# caption, clicks and pictures of the screen.  Sourced by a test after it has
# set `pictures` (a folder for pictures, or empty); a test that cannot start
# the session exits 77, which CTest reports as skipped.  The test sets
# program_pid once it has started the program.
readonly SKIPPED=77
skip() {
  echo "SKIPPED: $*"
  exit "$SKIPPED"
}
fail() {
  echo "FAILED: $*"
  [[ -n "${QV_DEBUG:-}" && -f "${scratch:-}/program.log" ]] && cat "$scratch/program.log"
  exit 1
}

for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

scratch=$(mktemp -d)
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# Runs "$@" every tenth of a second until it succeeds, for at most $1 seconds.
wait_until() {
  local tenths=$(($1 * 10))
  shift
  while ((tenths-- > 0)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# --- the X server and the window manager -----------------------------------
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" \
  2>"$scratch/xvfb.log" &
started+=($!)
wait_until 10 test -s "$scratch/display" || skip "no X server could be started ($(tail -1 "$scratch/xvfb.log"))"
export DISPLAY=":$(head -1 "$scratch/display")"

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
started+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 10 wm_running || skip "openbox did not start on $DISPLAY: $(tail -3 "$scratch/openbox.log")"

# The visible window of the program whose caption matches the regular
# expression $1, after at most $2 seconds; empty when none comes.
window_named() {
  local found="" tenths=$(($2 * 10))
  while ((tenths-- > 0)); do
    found=$(xdotool search --all --onlyvisible --pid "$program_pid" --name "$1" 2>/dev/null | head -1)
    [[ -n "$found" ]] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$scratch/program.log")"
    sleep 0.1
  done
  echo "$found"
}

# Lets the window manager and the program act on what was just done.
settle() { sleep 0.4; }

# Clicks the point ($2, $3) of window $1, in its client area's pixels.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  settle
}

# A picture of the screen named $1 for review, when asked for and possible.
picture() {
  [[ -n "$pictures" ]] && command -v import >/dev/null || return 0
  import -window root "$pictures/$1" 2>/dev/null || echo "note: no picture $1"
}

