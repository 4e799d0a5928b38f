#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. The argument is a preset: release unless
# debug or sanitize is named.
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-release}

tools/install_packages.sh test
cmake --preset "$preset" -DCAVRUNE_TESTS=ON --log-level=WARNING >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)"
