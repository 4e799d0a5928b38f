#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it with this script's arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

"$root/tools/install_packages.sh" run
cmake -S "$root" --preset release -DCAVRUNE_TESTS=OFF --log-level=WARNING >/dev/null
cmake --build "$root/build/release" --target cavrune

exec "$root/build/release/cavrune" "$@"
