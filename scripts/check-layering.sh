#!/usr/bin/env bash
# The core must build without Qt: no Qt header may appear below src/core/.
set -euo pipefail
cd "$(dirname "$0")/.."
if grep -rnE '#\s*include\s*[<"](Q[A-Za-z]+|qt[a-z]*/)' src/core/; then
  echo "check-layering: src/core/ includes a Qt header" >&2
  exit 1
fi
echo "check-layering: ok"
