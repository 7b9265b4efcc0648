#!/usr/bin/env bash
# Builds Jamvera and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh $(sed -n 's/^build: //p' tools/packages.txt)
cmake -S . -B build -G Ninja -DJV_BUILD_TESTS=OFF >/dev/null
cmake --build build --target jvw64
exec ./build/app/jvw64 "$@"
