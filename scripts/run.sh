#!/usr/bin/env bash
# Installs what is missing, builds, and starts tavorn: in a window on a desktop, or, with no
# display, by replaying the bundled sample game headlessly into out/sample-game/.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
scripts/ensure-packages.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target tavorn
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec build/release/app/tavorn "$@"
fi
echo "No display found: replaying the bundled sample game headlessly."
out="$root/out/sample-game"
rm -rf "$out"
mkdir -p "$out"
(cd "$out" && "$root/build/release/app/tavorn" --script "$root/samples/sample-game.script")
echo "The diagrams are in $out:"
ls "$out"
