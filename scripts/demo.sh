#!/bin/sh
# The main job: builds everything, writes synthetic demo terrain for the area
# of the default project, runs the calculation of the default project
# (Dorx.xix: 640 x 640 cells around Mt Fuji), draws its result and saves the
# map images and KML overlays. Everything goes below out/demo/.
#
# scripts/demo.sh --window builds the window program instead and opens it on
# the demo program folder with the demo terrain folder already chosen.
set -eu
cd "$(dirname "$0")/.."
window=false
case "${1:-}" in
  --window) window=true ;;
  "") ;;
  *) echo "usage: scripts/demo.sh [--window]" >&2; exit 1 ;;
esac
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

demo=out/demo
mkdir -p "$demo/program" "$demo/mesh"
if $window; then
  cmake --build build -j "$jobs" --target dorx dorx-demo-terrain >/dev/null
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "scripts/demo.sh --window: no display (DISPLAY is not set); scripts/screenshots.sh shows the window under Xvfb" >&2
    exit 1
  fi
  [ -e "$demo/mesh/5338/533805.mem" ] || build/tools/dorx-demo-terrain "$demo/mesh" 35.2 35.52 138.5 138.95
  echo "Opening the window: 計算 > 開く > $demo/program/Dorx.xix, then 開始 (the terrain folder $demo/mesh is chosen)"
  exec build/app/dorx --program-folder "$demo/program" --mesh "$demo/mesh"
fi

cmake --build build -j "$jobs" --target dorx-batch dorx-demo-terrain >/dev/null
# 35 deg 13'..35 deg 30' N, 138 deg 31'..138 deg 56' E holds the default area.
build/tools/dorx-demo-terrain "$demo/mesh" 35.2 35.52 138.5 138.95

# Start-up writes the default project Dorx.xix into the program folder.
result=$(build/app/dorx-batch calc "$demo/program/Dorx.xix" --mesh "$demo/mesh" \
  --program-folder "$demo/program" --overwrite | tail -n 1)
echo "Result file: $result"
build/app/dorx-batch draw "$result" --program-folder "$demo/program" --terrain 1 \
  | sed 's/^/Wrote: /'
