#!/usr/bin/env bash
# The window program end to end under a real X server: tavo starts on a project with
# the demo ladder, F12 compiles it, the .seq file appears and the program keeps
# running. Screenshots of the ladder and of the listing go to the screenshot folder.
# tavotest sets a contact by hand that a program run by tavo-cli answers.
#   smoke.sh BIN_DIR SOURCE_DIR SCREENSHOT_DIR
set -euo pipefail

if [ "${1:-}" = "--run" ]; then
  # The demo runs from the window; CB00 set in the shared block lights the self-holding
  # circuit's contacts in the ON colour (red) at the next monitor tick.
  shift
  bin=$1 project=$2 shots=$3 block=$4
  "$bin/tavo" "$project" &
  tavo_pid=$!
  trap 'kill "$tavo_pid" 2>/dev/null || true' EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^TAVO' | head -n 1)
  sleep 2
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+m
  sleep 1
  xdotool key Return  # compile first: Yes
  sleep 2
  xdotool key Return  # the compile is done
  sleep 2
  # The first ladder column from the self-holding rung (sheet row 3) down: CB00 and
  # the R000 contacts; the blinking timer contacts above it stay out.
  red() { "$bin/screen_grab" "$shots/$1.png" --count FF0000 80 280 90 340; }
  before=$(red running)
  python3 - "$block" <<'PY'
import mmap, os, struct, sys
fd = os.open("/dev/shm" + sys.argv[1], os.O_RDWR)
with mmap.mmap(fd, 65536) as block:
    block[0:4] = struct.pack("<i", 1)  # CB00
os.close(fd)
PY
  sleep 2
  after=$(red monitor-on)
  echo "smoke: red pixels before CB00 $before, after $after"
  [ "$before" -eq 0 ] && [ "$after" -gt 100 ] || { echo "CB00 lit nothing on the sheet"; exit 1; }
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+m
  sleep 1
  kill -0 "$tavo_pid" || { echo "tavo ended while running"; exit 1; }
  exit 0
fi

if [ "${1:-}" = "--draw" ]; then
  # An empty project: a contact with F2 and a coil with F9 through their dialogs, a
  # device name in the I/O board sheet, Ctrl+S.
  shift
  bin=$1 project=$2 shots=$3
  "$bin/tavo" "$project" &
  tavo_pid=$!
  trap 'kill "$tavo_pid" 2>/dev/null || true' EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^TAVO' | head -n 1)
  sleep 2
  xdotool windowfocus --sync "$window"
  xdotool key F2
  sleep 1
  xdotool type --delay 50 p000
  xdotool key Return
  sleep 1
  # Without a window manager nobody hands the focus back after a dialog.
  xdotool windowfocus --sync "$window"
  xdotool key F9
  sleep 1
  xdotool type --delay 50 po00
  xdotool key Tab
  xdotool type --delay 50 LAMP
  xdotool key Return
  sleep 1
  "$bin/screen_grab" "$shots/drawn.png"
  # The I/O board sheet from the menu: DIO1's device name, OK. Then the retained memory
  # dialog, looked at and closed.
  xdotool windowfocus --sync "$window"
  xdotool key alt+n
  sleep 0.5
  xdotool key i
  sheet=$(timeout 30 xdotool search --sync --onlyvisible --name '入出力設定' | head -n 1)
  xdotool windowfocus --sync "$sheet"
  xdotool type --delay 50 DEV1
  "$bin/screen_grab" "$shots/board-sheet.png"
  xdotool key Return
  sleep 1
  xdotool windowfocus --sync "$window"
  xdotool key alt+n
  sleep 0.5
  xdotool key k
  retained=$(timeout 30 xdotool search --sync --onlyvisible --name '保持メモリ設定' | head -n 1)
  xdotool windowfocus --sync "$retained"
  xdotool type --delay 50 1a
  "$bin/screen_grab" "$shots/retained-memory.png"
  xdotool key Escape
  sleep 1
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+s
  sleep 1
  kill -0 "$tavo_pid" || { echo "tavo ended while drawing"; exit 1; }
  exit 0
fi

if [ "${1:-}" = "--inside" ]; then
  shift
  bin=$1 project=$2 shots=$3
  seq="${project%.tav}.seq"
  "$bin/tavo" "$project" &
  tavo_pid=$!
  trap 'kill "$tavo_pid" 2>/dev/null || true' EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^TAVO' | head -n 1)
  sleep 2
  "$bin/screen_grab" "$shots/ladder.png"
  xdotool windowfocus --sync "$window"
  xdotool key --window "$window" F12
  for _ in $(seq 1 100); do
    [ -s "$seq" ] && break
    sleep 0.2
  done
  [ -s "$seq" ] || { echo "no mnemonic file after F12: $seq"; exit 1; }
  sleep 1
  "$bin/screen_grab" "$shots/compile-message.png"
  # The success message is modal: Enter closes it, and the listing stays.
  xdotool key Return
  sleep 1
  "$bin/screen_grab" "$shots/listing.png"
  kill -0 "$tavo_pid" || { echo "tavo ended after F12"; exit 1; }
  grep -q "OUT" "$seq" || { echo "the mnemonic file holds no output instruction"; exit 1; }
  echo "smoke: F12 wrote $seq; tavo still runs"
  exit 0
fi

if [ "${1:-}" = "--tavotest" ]; then
  # tavotest beside a controller that tavo-cli runs: Tab to group 1's ON/OFF field,
  # type 0, press ON with the space bar. CB00 lands in the block and the program's
  # answer, L010, follows at its next scan. Escape closes the dialog and the program.
  shift
  bin=$1 project=$2 shots=$3 block=$4
  export TAVO_TEST_SHARED_BLOCK=$block  # both programs on the test block, even when run by hand
  "$bin/tavo-cli" run "$project" --seconds 60 >/dev/null &
  run_pid=$!
  trap 'kill "$run_pid" 2>/dev/null || true' EXIT
  cell() {
    python3 - "$block" "$1" <<'PY'
import mmap, os, struct, sys
try:
    fd = os.open("/dev/shm" + sys.argv[1], os.O_RDONLY)
except FileNotFoundError:
    print("none"); sys.exit(0)
if os.fstat(fd).st_size < 65536:
    print("none"); sys.exit(0)
with mmap.mmap(fd, 65536, prot=mmap.PROT_READ) as b:
    print(struct.unpack_from("<i", b, int(sys.argv[2]))[0])
os.close(fd)
PY
  }
  waitcell() {  # offset value
    for _ in $(seq 1 100); do
      [ "$(cell "$1")" = "$2" ] && return 0
      sleep 0.1
    done
    return 1
  }
  waitcell 16384 1 || { echo "the controller does not scan (L000)"; exit 1; }
  "$bin/tavotest" &
  test_pid=$!
  trap 'kill "$test_pid" "$run_pid" 2>/dev/null || true' EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Ver2\.00$' | head -n 1)
  sleep 1
  xdotool windowfocus --sync "$window"
  xdotool key Tab Tab Tab
  xdotool type --delay 50 0
  xdotool key Tab space
  waitcell 0 1 || { echo "ON did not set CB00 in the block"; exit 1; }
  waitcell 16448 1 || { echo "the program did not answer CB00 in L010"; exit 1; }
  "$bin/screen_grab" "$shots/tavotest.png"
  echo "smoke: tavotest set CB00, the program answered in L010"
  xdotool windowfocus --sync "$window"
  xdotool key Escape
  for _ in $(seq 1 50); do
    kill -0 "$test_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$test_pid" 2>/dev/null; then echo "Escape did not close tavotest"; exit 1; fi
  kill -TERM "$run_pid"
  wait "$run_pid" || { echo "the controller did not stop cleanly"; exit 1; }
  exit 0
fi

bin=$(cd "$1" && pwd) src=$(cd "$2" && pwd) shots=$3
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
work=$(mktemp -d)
# A block of this run's own: smoke runs in other build trees must not write into it.
export TAVO_TEST_SHARED_BLOCK="${TAVO_TEST_SHARED_BLOCK:-/tavo_mmf_test_smoke}_$$"
trap 'rm -rf "$work"; rm -f "/dev/shm$TAVO_TEST_SHARED_BLOCK"' EXIT
home="$work/home"
mkdir -p "$home" "$work/config"
cp "$bin"/RegPC.def "$bin"/FunPC.def "$bin"/CmtPC.CMT "$bin"/tavo.def "$home"/
project=$("$bin/tavo-cli" new smoke --columns 12 --width 100 --home "$home")
"$bin/tavo-cli" rebuild "$src/resources/demo/demo.seq" "$project" --home "$home" >/dev/null
export TAVO_HOME="$home" XDG_CONFIG_HOME="$work/config" TAVO_NO_SHUTDOWN=1
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1400x1000x24" bash "$0" --inside "$bin" "$project" "$shots"

# Running: the demo from the window, driven through the shared block.
xvfb-run -a -s "-screen 0 1400x1000x24" bash "$0" --run "$bin" "$project" "$shots" "$TAVO_TEST_SHARED_BLOCK"

# Drawing: the saved project holds what the keys and dialogs made.
empty=$("$bin/tavo-cli" new drawn --columns 12 --width 100 --home "$home")
xvfb-run -a -s "-screen 0 1400x1000x24" bash "$0" --draw "$bin" "$empty" "$shots"
dump=$("$bin/tavo-cli" dump "$empty" --json --home "$home")
python3 - "$dump" <<'PY'
import json, sys
cells = {(c["column"], c["row"]): c for c in json.loads(sys.argv[1])["cells"]}
contact, coil = cells.get((1, 1)), cells.get((12, 1))
assert contact and contact["kind"] == 7 and contact["name"] == "P000", contact
assert coil and coil["kind"] == 9 and coil["name"] == "PO00" and coil["comment"] == "LAMP", coil
assert all(cells.get((c, 1), {}).get("kind") == 2 for c in range(2, 12)), "the fill left of the coil"
board = json.loads(sys.argv[1])["boardSettings"][0]
assert board["deviceName"] == "DEV1", board
print("smoke: the drawn rung and the board's device name were saved")
PY

# tavotest: a contact set by hand in the dialog, answered by a running program.
answer=$("$bin/tavo-cli" new answer --columns 12 --width 100 --home "$home")
printf 'LD PS00\r\n OUT L000\r\nLD CB00\r\n OUT L010\r\n' >"$work/answer.seq"
"$bin/tavo-cli" rebuild "$work/answer.seq" "$answer" --home "$home" >/dev/null
"$bin/tavo-cli" compile "$answer" --home "$home" >/dev/null
xvfb-run -a -s "-screen 0 1400x1000x24" bash "$0" --tavotest "$bin" "$answer" "$shots" "$TAVO_TEST_SHARED_BLOCK"
