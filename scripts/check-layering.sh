#!/usr/bin/env bash
# The core's layers: no Qt below src/core/, each folder includes only folders of its
# own rank or lower, and no file includes itself back through others.
set -euo pipefail
cd "$(dirname "$0")/.."

if grep -rnE '#\s*include\s*[<"](Q[A-Za-z]+|qt[a-z]*/)' src/core/; then
  echo "check-layering: src/core/ includes a Qt header" >&2
  exit 1
fi

# Lowest first. A folder may include its own rank and every lower one.
ranks=(text platform archive instructions runtime comments model compiler app)
declare -A rank
for i in "${!ranks[@]}"; do rank[${ranks[$i]}]=$i; done

failed=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for dir in src/core/*/; do
  folder=$(basename "$dir")
  if [[ -z ${rank[$folder]+x} ]]; then
    echo "check-layering: src/core/$folder has no rank (add it to scripts/check-layering.sh)" >&2
    failed=1
    continue
  fi
  for file in "$dir"*; do
    [[ -f $file ]] || continue
    from=${file#src/core/}
    while IFS= read -r inc; do
      to_folder=${inc%%/*}
      echo "$from $inc" >>"$edges"
      if [[ -z ${rank[$to_folder]+x} ]]; then
        echo "check-layering: $from includes $inc from an unranked folder" >&2
        failed=1
      elif ((rank[$to_folder] > rank[$folder])); then
        echo "check-layering: $from ($folder) includes $inc ($to_folder ranks higher)" >&2
        failed=1
      fi
    done < <(sed -nE 's/^\s*#\s*include\s*"([a-z_]+\/[^"]+)".*/\1/p' "$file")
  done
done

if ! tsort "$edges" >/dev/null 2>"$edges.err"; then
  echo "check-layering: include cycle in src/core:" >&2
  cat "$edges.err" >&2
  rm -f "$edges.err"
  failed=1
fi
rm -f "$edges.err"

((failed == 0)) || exit 1
echo "check-layering: ok"
