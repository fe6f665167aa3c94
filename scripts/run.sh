#!/usr/bin/env bash
# `make run`: starts TAVO on its bundled defaults from the build folder.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
if [ -x "$bin/tavo" ]; then
  exec "$bin/tavo"
fi
# Without the window program: the headless controller runs the bundled demo project
# (a blinker, a self-holding start/stop circuit and a counter) until Ctrl-C.
home="$build/demo-home"
rm -rf "$home"
mkdir -p "$home"
cp "$bin"/RegPC.def "$bin"/FunPC.def "$bin"/CmtPC.CMT "$bin"/tavo.def "$home"/
cli="$bin/tavo-cli"
project=$("$cli" new demo --columns 12 --width 100 --home "$home")
"$cli" rebuild resources/demo/demo.seq "$project" --home "$home" >/dev/null
"$cli" compile "$project" --home "$home"
echo
echo "TAVO runs $project every 20 ms (Ctrl-C stops it)."
echo "Shared block /tavo_mmf: CB00 start, CB01 stop, CB02 counter reset;"
echo "L000 blinks, L001 lamps while running, L002 after 10 blinks; G001 shows the retained M000."
echo "L003 lamps while stopped; L005 latches at 10 blinks until CB03 is released; stopping clears it."
echo "While running and CB05 is off, G002 counts L001 flashes and CB04 presses, G003 their ends and CB06 releases."
exec "$cli" run "$project" --home "$home"
