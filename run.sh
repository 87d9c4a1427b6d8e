#!/usr/bin/env bash
# Installs what is missing, builds Zarvela and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/tools/deps.sh"
zarvela_install_missing
zarvela_build "$root"
zarvela_engine_environment
zarvela_quiet_start
exec "$root/build/zarvela" "$@" 2> >(zarvela_engine_noise_filter >&2)
