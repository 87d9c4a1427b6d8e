#!/usr/bin/env bash
# Builds the engine benchmark and prints its figures, one line each.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
{
    cmake -S "$root" -B "$root/build" &&
        cmake --build "$root/build" --target zarvela_enginebench -j"$(nproc)"
} >&2
# The engine's sandbox cannot start for the superuser.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
if [ -z "${DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
exec "$root/build/zarvela_enginebench"
