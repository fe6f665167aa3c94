#!/usr/bin/env bash
# `make run`: builds the bundled demo project and starts TAVO on it. Without a display
# the headless controller runs the demo instead.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
home="$build/demo-home"
rm -rf "$home"
mkdir -p "$home"
cp "$bin"/RegPC.def "$bin"/FunPC.def "$bin"/CmtPC.CMT "$bin"/tavo.def "$home"/
cli="$bin/tavo-cli"
project=$("$cli" new demo --columns 12 --width 100 --home "$home")
"$cli" rebuild resources/demo/demo.seq "$project" --home "$home" >/dev/null

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$bin/tavo" ]; then
  echo "TAVO opens $project (F12 compiles it)."
  TAVO_HOME="$(cd "$home" && pwd)" exec "$bin/tavo" "$(cd "$(dirname "$project")" && pwd)/$(basename "$project")"
fi

echo "No display (\$DISPLAY and \$WAYLAND_DISPLAY are empty): the demo runs in the headless controller."
"$cli" compile "$project" --home "$home"
echo
echo "TAVO runs $project every 20 ms (Ctrl-C stops it)."
echo "Shared block /tavo_mmf: CB00 start, CB01 stop, CB02 counter reset;"
echo "L000 blinks, L001 lamps while running, L002 after 10 blinks; G001 shows the retained M000."
echo "L003 lamps while stopped; L005 latches at 10 blinks until CB03 is released; stopping clears it."
echo "While running and CB05 is off, G002 counts L001 flashes and CB04 presses, G003 their ends and CB06 releases."
exec "$cli" run "$project" --home "$home"
