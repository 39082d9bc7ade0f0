#!/usr/bin/env bash
# Configures and builds everything (game, server, asset tool, tests, benchmarks)
# into ./build. Used by the run and test commands.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${BUILD_DIR:-build}"
JOBS="${JOBS:-$(nproc)}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DKESTRUN_WERROR=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
