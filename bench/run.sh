#!/usr/bin/env bash
# Builds the benchmarks and prints their figures, one line each: the program a user starts
# against a bare engine view (start-up, opening, view switches, saving, typing, memory), the
# engine layer against a bare engine view, one editing step of the engine in each way a page
# can be made editable, the source editor on 5 MB pages, the font list, the selection dialog
# on a thousand options, replace-all and the picture mapping.
#
#   bench/run.sh [rounds]    rounds of the program's figures, 5 unless told
#
# ZARVELA_BUILD names the build folder (build/ unless told).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZARVELA_BUILD:-$root/build}"
rounds="${1:-5}"
benches=(zarvela_enginebench zarvela_keystrokebench zarvela_sourceeditorbench zarvela_fontlistbench
         zarvela_selectbench zarvela_replacebench zarvela_formatbench zarvela_imagemapbench
         zarvela_spellingbench zarvela_pagecheckbench)
{
    cmake -S "$root" -B "$build" &&
        cmake --build "$build" --target zarvela zarvela_programbench "${benches[@]}" -j"$(nproc)"
} >&2
# The engine's sandbox cannot start for the superuser.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
if [ -z "${DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
"$build/zarvela_programbench" "$rounds"
for bench in "${benches[@]}"; do
    "$build/$bench"
done
