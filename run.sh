#!/usr/bin/env bash
# Installs what is missing and builds the client. With arguments it starts the client with them.
# Without any it starts the stand-in server and the client against it, from a folder of its own, so
# that this run's settings file and user folders stay apart from the player's real ones.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

"$root/tools/install_packages.sh" run
# A build folder that the tests configured keeps its tests; a new one is made without them, since
# the test libraries may not be installed.
tests=()
[[ -f $root/build/release/CMakeCache.txt ]] || tests=(-DCAVRUNE_TESTS=OFF)
cmake -S "$root" --preset release "${tests[@]}" --log-level=WARNING >/dev/null
cmake --build "$root/build/release" --target cavrune

if (($#)); then
    exec "$root/build/release/cavrune" "$@"
fi

# A program folder and a home of its own: the settings file lies beside the program, and the user
# folders under the home.
play="$root/build/play"
cmake --install "$root/build/release" --prefix "$play" >/dev/null
mkdir -p "$play/home"

port_file="$play/standin.port"
rm -f "$port_file"
scene=${CAVRUNE_SCENE:-$(cd "$root/tests/e2e" &&
    python3 -c 'from standin import scenes; print("rooms" if "rooms" in scenes.SCENES else "empty")')}
(cd "$root/tests/e2e" && exec python3 -m standin --scene "$scene" --port-file "$port_file") &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT

for _ in $(seq 100); do
    [[ -s $port_file ]] && break
    kill -0 "$server" 2>/dev/null || { echo "The stand-in server did not start." >&2; exit 1; }
    sleep 0.1
done
[[ -s $port_file ]] || { echo "The stand-in server did not start." >&2; exit 1; }

XAUTHORITY=${XAUTHORITY:-$HOME/.Xauthority} HOME="$play/home" "$play/cavrune" "127.0.0.1:$(cat "$port_file")"
