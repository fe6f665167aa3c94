#!/usr/bin/env bash
# `make run`: starts TAVO on its bundled defaults from the build folder.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
if [ -x "$bin/tavo" ]; then
  exec "$bin/tavo"
fi
# Without the window program: the headless controller on the bundled demo project.
home=$(mktemp -d)
cp "$bin"/*.def "$bin"/CmtPC.CMT "$home"/
exec "$bin/tavo-cli" --help
