#!/usr/bin/env bash
# Builds the libFuzzer programs with clang and runs each for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DJV_BUILD_TESTS=OFF -DJV_BUILD_FUZZ=ON >/dev/null
targets=$(cmake --build build-fuzz --target help | sed -n 's/^\(fuzz_[a-z_0-9]*\):.*/\1/p')
[ -n "$targets" ] || { echo "no fuzz targets"; exit 0; }
cmake --build build-fuzz --target $targets
for t in $targets; do
  corpus=$(mktemp -d)
  [ -d "fuzz/corpus/${t#fuzz_}" ] && cp -r "fuzz/corpus/${t#fuzz_}/." "$corpus/"
  echo "fuzzing $t for ${seconds}s"
  QT_QPA_PLATFORM=offscreen "./build-fuzz/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=4096 \
    -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
  rm -rf "$corpus"
done
