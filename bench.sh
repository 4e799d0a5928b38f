#!/usr/bin/env bash
# Builds the program and its benchmark, and prints each figure of the client's speed and size
# beside its reference, measured in the same run. Runs on its own display (Xvfb) unless DISPLAY
# is set, from a program folder of its own with the big map and all ten windows, without audio.
# The references are measured here too: bare glyph copies, ten bare windows and xterm (installed
# with the test packages); idle in the game is taken against the stand-in server.
set -euo pipefail
cd "$(dirname "$0")"

tools/install_packages.sh test
cmake --preset release --log-level=WARNING >/dev/null
cmake --build --preset release --target cavrune cavrune_bench program_data

folder=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT
cp build/release/cavrune build/release/cavrune_bench "$folder"/
cp -r build/release/lib build/release/Cavrune-Guide.txt "$folder"/
sed -e 's/^Rows=24$/Rows=46/' -e 's/^Visible=0$/Visible=1/' -e 's/^Sound=1$/Sound=0/' -e 's/^Hint\(.*\)=1$/Hint\1=0/' \
    cavrune.ini.default >"$folder"/cavrune.ini

if [[ -z ${DISPLAY:-} ]]; then
    export DISPLAY=:${BENCH_DISPLAY:-77}
    Xvfb "$DISPLAY" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
fi

bench=$PWD/bench
cd "$folder"
./cavrune_bench

# Idle: the program's processor time while it waits at the account screen for ten seconds.
./cavrune 127.0.0.1 >/dev/null 2>&1 &
program=$!
sleep 3
ticks() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
kill -9 "$program"
wait "$program" 2>/dev/null || true
echo "| idle at the account screen, 10 s | $(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f %% of one core", 100 * t / hz / 10 }') | - | at most 2 % |"

# Idle in the game, and the memory that the program holds there.
python3 "$bench/idle_in_game.py" "$folder"
