#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a short time, seeded from tests/fixtures.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-10}
cd "$(dirname "$0")/.."
shopt -s nullglob
for f in "$build"/bin/fuzz_*; do
  name=$(basename "$f")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="tests/fixtures/fuzz/${name#fuzz_}"
  args=("$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  echo "fuzz: $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -print_final_stats=0 "${args[@]}" 2>"$build/$name.log" \
    || { tail -50 "$build/$name.log"; exit 1; }
done
