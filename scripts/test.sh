#!/usr/bin/env bash
# Installs what is missing, builds the program, the tests and the benchmarks,
# starts the services the tests need on loopback, and runs every test with
# ctest (the benchmarks are not run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${VESK_BUILD_DIR:-$root/build}
# The benchmarks are built (never run here), so a change that breaks them fails at once.
cmake --build "$build" --target benchmarks --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
