#!/usr/bin/env bash
# Installs what is missing, builds Zarvela and runs every test headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/deps.sh"
zarvela_install_missing
zarvela_build "$root" -DZARVELA_WERROR=ON
zarvela_engine_environment
export QT_QPA_PLATFORM=offscreen
# Each test program makes its own folders (tests/testfolders.cpp); the shell tests get one,
# removed at the end.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    export XDG_RUNTIME_DIR
fi
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"
