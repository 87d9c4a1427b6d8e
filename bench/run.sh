#!/usr/bin/env bash
# Builds the benchmarks and prints their figures, one line each: the engine layer against a
# bare engine view, the source editor on 5 MB pages, the font list, and the selection
# dialog on a thousand options.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
benches=(zarvela_enginebench zarvela_sourceeditorbench zarvela_fontlistbench zarvela_selectbench
         zarvela_replacebench zarvela_imagemapbench)
{
    cmake -S "$root" -B "$root/build" &&
        cmake --build "$root/build" --target "${benches[@]}" -j"$(nproc)"
} >&2
# The engine's sandbox cannot start for the superuser.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
if [ -z "${DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
for bench in "${benches[@]}"; do
    "$root/build/$bench"
done
