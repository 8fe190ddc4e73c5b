#!/bin/sh
# How the calculation grows with the area: writes the demo terrain for the
# largest area (3,000 x 3,000 cells around the default station), then runs
# `dorx-batch calc` on the default project with 320, 750 and 1,500 cells each
# way (640², 1,500², 3,000² cells, Coarse 1, no reduction) and draws each
# result at magnification 100, and prints per area the cells, the wall and
# CPU time and peak resident memory of the calculation (as /usr/bin/time
# reports them), the result file's size, the time `sync` then takes to bring
# the result file to the disk (the calculation leaves it to the system's
# write-back), and the wall time of the drawing (Open and Start, what the
# window shows: `draw --no-save`) and of the drawing with Save (every PNG,
# KML, KMZ and GeoTIFF file written).
#
#   bench/scale.sh [SIZES...]     # default: 640 1500 3000; THREADS=N passes --threads N
#
# Uses build/ (made by scripts/demo.sh or scripts/test.sh); writes below out/scale/.
set -eu
cd "$(dirname "$0")/.."
sizes=${*:-640 1500 3000}
[ -x /usr/bin/time ] || { echo "bench/scale.sh needs /usr/bin/time (apt-get install time)" >&2; exit 1; }
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target dorx-batch dorx-demo-terrain >/dev/null
batch=build/app/dorx-batch
out=out/scale
mkdir -p "$out/mesh"
# 1,500 cells each way of the station at 35 21'38.4"N 138 43'38.4"E:
# 0.625 degrees of latitude and 0.9375 degrees of longitude.
[ -e "$out/mesh/.written" ] || {
  build/tools/dorx-demo-terrain "$out/mesh" 34.7 36.02 137.77 139.71 >/dev/null
  touch "$out/mesh/.written"
}
threads=${THREADS:+--threads $THREADS}

printf '%-11s %10s %8s %8s %10s %10s %6s %7s %8s %8s\n' area cells wall_s cpu_s peak_MiB result_MiB ratio sync_s \
  draw_s saved_s
for size in $sizes; do
  half=$((size / 2))
  program="$out/program-$size"
  rm -rf "$program"
  mkdir -p "$program"
  # The first start writes the default project; then its area is set.
  "$batch" calc "$program/Dorx.xix" --mesh "$out/mesh" --program-folder "$program" --threads 1 \
    >/dev/null 2>&1 || true
  rm -rf "$program"/*/
  LC_ALL=C sed -i "s/^\(Range_[A-Za-z]*_*(long)\) *[0-9]*/\1 $(printf '%6d' "$half")/" "$program/Dorx.xix"
  # shellcheck disable=SC2086
  /usr/bin/time -f '%e %U %S %M' -o "$out/time-$size" \
    "$batch" calc "$program/Dorx.xix" --mesh "$out/mesh" --program-folder "$program" --overwrite $threads \
    >"$out/calc-$size.out" 2>/dev/null
  result=$(tail -n 1 "$out/calc-$size.out")
  written=$(date +%s.%N)
  sync
  start=$(date +%s.%N)
  "$batch" draw "$result" --program-folder "$program" --no-save >/dev/null 2>&1
  drawn=$(date +%s.%N)
  "$batch" draw "$result" --program-folder "$program" >/dev/null 2>&1
  end=$(date +%s.%N)
  read -r wall user sys peak_kb <"$out/time-$size"
  bytes=$(stat -c %s "$result")
  awk -v s="$size" -v w="$wall" -v u="$user" -v y="$sys" -v k="$peak_kb" -v b="$bytes" -v t="$written" -v a="$start" \
      -v d="$drawn" -v e="$end" 'BEGIN {
    printf "%-11s %10d %8.2f %8.2f %10.0f %10.0f %6.2f %7.2f %8.2f %8.2f\n", s "x" s, s * s, w, u + y, k / 1024,
           b / 1048576, k * 1024 / b, a - t, d - a, e - d }'
done
