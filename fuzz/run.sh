#!/usr/bin/env bash
# Builds the fuzz targets, replays every input of fuzz/corpus, then fuzzes each target for a
# while, three at a time. The argument is the seconds per target (20 unless given). An input that
# fails is left in build/fuzz/found/<target>/. CAVRUNE_FUZZ_SEED fixes the fuzzers' seed, so that a
# run can be repeated.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
targets=(packets login keys script pref_file birth_file ini_file info_file guide pack_config
         auto_inscription patterns)

cmake --preset fuzz --log-level=WARNING >/dev/null
cmake --build --preset fuzz
symbolizer=$(command -v llvm-symbolizer-19 llvm-symbolizer-14 llvm-symbolizer | head -n 1 || true)
export ASAN_SYMBOLIZER_PATH=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1

# What each target starts from besides its corpus: files that ship, or that the tests use.
seeds_of() {
    case $1 in
        script) echo lib/scpt ;;
        pref_file) echo lib/user ;;
        ini_file) echo cavrune.ini.default ;;
        guide) echo Cavrune-Guide.txt ;;
        pack_config) echo lib/xtra/sound/sound.cfg.default lib/xtra/music/music.cfg.default ;;
    esac
}

fuzz_one() {
    local target=$1 seconds=$2
    local work=build/fuzz/work/$target found=build/fuzz/found/$target
    rm -rf "$work" && mkdir -p "$work" "$found"
    [[ -d fuzz/corpus/$target ]] && cp fuzz/corpus/$target/* "$work"/
    for seed in $(seeds_of "$target"); do
        if [[ -d $seed ]]; then cp "$seed"/* "$work"/; else cp "$seed" "$work"/; fi
    done
    local log=build/fuzz/$target.log
    if ! build/fuzz/fuzz_"$target" -runs=0 "$work" >"$log" 2>&1 ||
        ! build/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -max_len=8192 \
            -rss_limit_mb=2048 ${CAVRUNE_FUZZ_SEED:+-seed="$CAVRUNE_FUZZ_SEED"} \
            -artifact_prefix="$found"/ "$work" >>"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz_$target failed; the input is in $found/."
        return 1
    fi
    echo "fuzz_$target: $(grep -a -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -n 1)"
}
export -f fuzz_one seeds_of

printf '%s\n' "${targets[@]}" | xargs -P 3 -I {} bash -c "fuzz_one {} $seconds"
