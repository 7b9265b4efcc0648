#!/usr/bin/env bash
# Builds the libFuzzer programs with clang and runs each for a bounded time,
# from its seed corpus in fuzz/corpus/<name>/. Any sanitizer report, crash or
# fuzzer without seeds fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DJV_BUILD_TESTS=OFF -DJV_BUILD_FUZZ=ON >/dev/null
targets=$(cmake --build build-fuzz --target help | sed -n 's/^\(fuzz_[a-z_0-9]*\):.*/\1/p')
[ -n "$targets" ] || { echo "no fuzz targets"; exit 0; }
cmake --build build-fuzz --target $targets
for t in $targets; do
  seeds="fuzz/corpus/${t#fuzz_}"
  if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
    echo "$t has no seed corpus in $seeds" >&2
    exit 1
  fi
  corpus=$(mktemp -d)
  cp -r "$seeds/." "$corpus/"
  echo "fuzzing $t for ${seconds}s"
  QT_QPA_PLATFORM=offscreen "./build-fuzz/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=4096 \
    -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
  rm -rf "$corpus"
done
