#!/usr/bin/env bash
# Builds Jamvera with its tests and runs them, checks the layout rules, then
# runs each fuzzer briefly.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh $(sed -n 's/^build: //p;s/^test: //p' tools/packages.txt)
jobs=$(nproc)
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
python3 tools/check_folder_order.py .
cmake -S . -B build-test -G Ninja -DJV_BUILD_TESTS=ON -DJV_BUILD_BENCH=ON >/dev/null
cmake --build build-test -j "$jobs"
python3 tools/check_stand_ins.py . build-test
(cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 600)
bash fuzz/run-fuzzers.sh "${FUZZ_SECONDS:-20}"
