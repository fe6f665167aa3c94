#!/usr/bin/env bash
# cmake --install into a scratch prefix: what lands where, an installed tavo-cli that
# finds the definition files in share/tavo, and the service unit as systemd verifies it.
# usage: install_check.sh BUILD_DIR RESOURCES_DIR PROGRAM_SEQ
set -euo pipefail
build=$1
resources=$2
seq=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/usr
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; fail "cmake --install"; }
for f in bin/tavo-cli share/tavo/RegPC.def share/tavo/FunPC.def share/tavo/CmtPC.CMT share/tavo/tavo.def \
  lib/sysusers.d/tavo.conf lib/systemd/system/tavo-controller@.service; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
unit=$prefix/lib/systemd/system/tavo-controller@.service
grep -q "^ExecStart=$prefix/bin/tavo-cli run /var/lib/tavo/%i/%i.tav --modbus 0.0.0.0:502" "$unit" \
  || fail "the unit does not run the installed tavo-cli: $(grep ExecStart= "$unit")"
grep -q '^u tavo ' "$prefix/lib/sysusers.d/tavo.conf" || fail "no system user tavo"
echo "ok: installed layout"

# A project made elsewhere, opened by the installed program with nothing beside it.
home=$scratch/home
mkdir -p "$home"
cp "$resources"/RegPC.def "$resources"/FunPC.def "$resources"/CmtPC.CMT "$home"/
"$build/bin/tavo-cli" new plant --home "$home" >/dev/null
"$build/bin/tavo-cli" rebuild "$seq" "$home/plant/plant.tav" --home "$home" >/dev/null
unset TAVO_HOME
# Compiling loads the definition files: status 2 when they are not found.
"$prefix/bin/tavo-cli" compile "$home/plant/plant.tav" >/dev/null || fail "the installed tavo-cli does not find share/tavo"
mv "$prefix/share/tavo" "$prefix/share/elsewhere"
status=0
"$prefix/bin/tavo-cli" compile "$home/plant/plant.tav" >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "compiled without definition files (status $status)"
mv "$prefix/share/elsewhere" "$prefix/share/tavo"
echo "ok: the installed tavo-cli finds the definition files in share/tavo"

if ! command -v systemd-analyze >/dev/null; then
  echo "skipped: systemd-analyze is not installed"
  exit 0
fi
instance=$scratch/tavo-controller@plant.service
cp "$unit" "$instance"
out=$(systemd-analyze verify --man=no "$instance" 2>&1) || fail "systemd-analyze verify: $out"
# Verify reports some problems without failing: none may be about this unit.
if grep -i "tavo-controller" <<<"$out"; then fail "systemd-analyze verify: $out"; fi
echo "ok: systemd-analyze verify accepts the unit"
