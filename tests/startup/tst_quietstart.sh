#!/usr/bin/env bash
# What the editor's start prints: the engine's graphics fallbacks hidden, every other line
# (the engine's real errors, Qt's warnings) shown; a level the user asked for is kept.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/deps.sh"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Each case: a line the program prints, and whether the user sees it.
cases=(
    "hidden|[8756:8774:1224/030021.156007:ERROR:command_buffer_proxy_impl.cc(126)] ContextResult::kTransientFailure: Failed to send GpuControl.CreateCommandBuffer."
    "hidden|[1:2:1224/030021.1:ERROR:gpu_init.cc(523)] Passthrough is not supported, GL is disabled"
    "hidden|[1:2:1224/030021.1:ERROR:gl_surface_egl.cc(335)] eglInitialize failed"
    "hidden|[1:2:1224/030021.1:ERROR:viz_main_impl.cc(186)] Exiting GPU process due to errors during initialization"
    "shown|[1:2:1224/030021.1:ERROR:render_frame_host_impl.cc(77)] Terminating renderer"
    "shown|[1:2:1224/030021.1:FATAL:gpu_init.cc(523)] the GPU process cannot start"
    "shown|qt.core: a warning of the toolkit"
    "shown|This line names gl_surface.cc(1)] but is not the engine's"
)

quiet_environment() {
    unset QTWEBENGINE_CHROMIUM_FLAGS ZARVELA_ENGINE_NOISE_HIDDEN
    export XDG_RUNTIME_DIR=/tmp
    zarvela_quiet_start
}

quiet_environment
[[ " $QTWEBENGINE_CHROMIUM_FLAGS " == *" --log-level=2 "* ]] ||
    fail "the engine's errors are not shown: $QTWEBENGINE_CHROMIUM_FLAGS"
for entry in "${cases[@]}"; do
    expected="${entry%%|*}"
    line="${entry#*|}"
    out="$(printf '%s\n' "$line" | zarvela_engine_noise_filter)"
    if [ "$expected" = hidden ] && [ -n "$out" ]; then
        fail "shown, should be hidden: $line"
    elif [ "$expected" = shown ] && [ "$out" != "$line" ]; then
        fail "hidden, should be shown: $line"
    fi
done

# Lines keep their order and the filter's own status never ends the start.
out="$(printf 'a\n%s\nb\n' "${cases[0]#*|}" | zarvela_engine_noise_filter)"
[ "$out" = $'a\nb' ] || fail "lines around a hidden one: $out"
printf '%s\n' "${cases[0]#*|}" | zarvela_engine_noise_filter >/dev/null || fail "status when all is hidden"

# The user's own level wins, and then nothing is taken out.
unset ZARVELA_ENGINE_NOISE_HIDDEN
export QTWEBENGINE_CHROMIUM_FLAGS="--log-level=0"
XDG_RUNTIME_DIR=/tmp zarvela_quiet_start
[ "$QTWEBENGINE_CHROMIUM_FLAGS" = "--log-level=0" ] || fail "user's level changed: $QTWEBENGINE_CHROMIUM_FLAGS"
out="$(printf '%s\n' "${cases[0]#*|}" | zarvela_engine_noise_filter)"
[ -n "$out" ] || fail "a level the user asked for still hides lines"

# What this test makes goes when it ends.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# A session without a runtime folder gets a private one.
unset XDG_RUNTIME_DIR QTWEBENGINE_CHROMIUM_FLAGS
TMPDIR="$scratch" zarvela_quiet_start
[ -d "$XDG_RUNTIME_DIR" ] && [ "$(stat -c %a "$XDG_RUNTIME_DIR")" = 700 ] ||
    fail "runtime folder: ${XDG_RUNTIME_DIR:-none}"

# The build says nothing while every target is up to date, and once that it compiles.
up_to_date=$'[  0%] Built target zarvela_app\n[ 12%] Automatic MOC for target zarvela_engine
[ 12%] Automatic MOC and UIC for target zarvela_about
Consolidate compiler generated dependencies of target zarvela_engine\n[100%] Built target zarvela'
compiling=$'[  0%] Built target zarvela_app\n[  3%] Building CXX object main.cpp.o
[  4%] Linking CXX executable ../zarvela\n[100%] Built target zarvela'
out="$(printf '%s\n' "$up_to_date" | zarvela_build_report "$scratch/quiet.log")"
[ -z "$out" ] || fail "an up-to-date build says: $out"
out="$(printf '%s\n' "$compiling" | zarvela_build_report "$scratch/build.log")"
[ "$out" = "Compilando Zarvela…" ] || fail "a build that compiles says: $out"
[ "$(cat "$scratch/build.log")" = "$compiling" ] || fail "the build's log lost lines"

# A build folder is configured again only when it is missing or an option is asked otherwise.
printf 'ZARVELA_WERROR:BOOL=ON\nCMAKE_BUILD_TYPE:STRING=RelWithDebInfo\n' >"$scratch/CMakeCache.txt"
zarvela_configured "$scratch/none" && fail "a build folder without a cache counts as configured"
zarvela_configured "$scratch" -DZARVELA_WERROR=ON || fail "the same option configures again"
zarvela_configured "$scratch" || fail "no option configures again"
zarvela_configured "$scratch" -DZARVELA_WERROR=OFF && fail "another value is not configured"
zarvela_configured "$scratch" -DZARVELA_FUZZ=ON && fail "a new option is not configured"

[ "$failures" -eq 0 ] && echo "PASS: quiet start" && exit 0
exit 1
