#!/usr/bin/env bash
# Runs the fuzz targets side by side for a while, each on a corpus of its own that starts from
# its seeds. Usage: fuzz/run.sh <fuzz build folder> [seconds, 300] [target ...]
# The corpora grow in <build>/fuzz-corpus; a failing input is written to <build>/fuzz-found.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:?give the build folder configured with -DZARVELA_FUZZ=ON}" && pwd)"
seconds="${2:-300}"
shift $(($# > 1 ? 2 : 1))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(fuzz_sourcelines fuzz_htmllexer fuzz_colors fuzz_textfield fuzz_tablecounts)
fi

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$here/lsan.supp"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
mkdir -p "$build/fuzz-found"
status=0
pids=()
for target in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$target"
    mkdir -p "$corpus"
    # Lines must pass 2 048 characters before the splitter cuts them into pieces.
    max_len=4096
    [ "$target" = fuzz_sourcelines ] && max_len=16384
    "$build/fuzz/$target" "$corpus" "$here/seeds/$target" -max_total_time="$seconds" \
        -max_len="$max_len" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-found/$target-" >"$build/fuzz-$target.log" 2>&1 &
    pids+=($!)
done
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        result=clean
    else
        result="FAILED (see $build/fuzz-${targets[$i]}.log)"
        status=1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-${targets[$i]}.log" |
           grep -o '[0-9]*$' || echo '?')
    echo "${targets[$i]}: $runs inputs, $result"
done
exit $status
