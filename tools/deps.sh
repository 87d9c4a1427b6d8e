#!/usr/bin/env bash
# Installs the Debian packages Zarvela needs to build, run and test, when some are missing.
# Sourced by run.sh and test.sh.

ZARVELA_PACKAGES=(
    build-essential cmake
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools
    qt6-webengine-dev qt6-webengine-dev-tools libqt6webenginecore6-bin
    qt6-webchannel-dev libqt6opengl6-dev libgl-dev
    qt6-translations-l10n xdg-utils hunspell-es libtidy-dev
    fonts-dejavu-core xvfb xauth
    poppler-utils
)

zarvela_install_missing() {
    local missing=()
    local package
    for package in "${ZARVELA_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Instalando: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
            --no-install-recommends "${missing[@]}"
}

zarvela_build() {
    local root="$1"
    shift
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" &&
        cmake --build "$root/build" -j "$(nproc)"
}

# The engine's sandbox cannot start for the superuser.
zarvela_engine_environment() {
    if [ "$(id -u)" -eq 0 ]; then
        export QTWEBENGINE_DISABLE_SANDBOX=1
    fi
}

# What an ordinary start prints is only what needs the user's attention.
zarvela_quiet_start() {
    # Qt and the engine keep their sockets in a runtime folder of the user's own; a session
    # without one gets a private one rather than a warning and a shared default.
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        local runtime="${TMPDIR:-/tmp}/zarvela-runtime-$(id -u)"
        mkdir -m 700 "$runtime" 2>/dev/null || true
        if [ -L "$runtime" ] || [ ! -d "$runtime" ] || [ ! -O "$runtime" ]; then
            runtime="$(mktemp -d)"
        fi
        chmod 700 "$runtime"
        export XDG_RUNTIME_DIR="$runtime"
    fi
    # The engine's start-up report and its sandbox notice are information, not faults:
    # warnings and errors still show. The user's own rules come last, and so win.
    export QT_LOGGING_RULES="qt.webenginecontext.info=false;default.info=false${QT_LOGGING_RULES:+;$QT_LOGGING_RULES}"
    # The engine's own log shows from its errors up, unless the user asked for another level.
    case " ${QTWEBENGINE_CHROMIUM_FLAGS:-} " in
    *" --log-level="*) ZARVELA_ENGINE_NOISE_HIDDEN=0 ;;
    *)
        export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:+$QTWEBENGINE_CHROMIUM_FLAGS }--log-level=2"
        ZARVELA_ENGINE_NOISE_HIDDEN=1
        ;;
    esac
}

# The engine reports as errors how it falls back when the display offers no hardware
# graphics (it then draws in software and the user sees no difference). Those lines are taken
# out of what the program prints; every other line passes, as it comes.
ZARVELA_ENGINE_NOISE='^\[[0-9:./]+:ERROR:(command_buffer_proxy_impl|gpu_[a-z_]+|gl_[a-z_]+|glx_[a-z_]+|egl_[a-z_]+|viz_main_impl|shared_context_state)\.cc\([0-9]+\)\] '

zarvela_engine_noise_filter() {
    if [ "${ZARVELA_ENGINE_NOISE_HIDDEN:-0}" = 1 ]; then
        grep --line-buffered -v -E "$ZARVELA_ENGINE_NOISE"
    else
        cat
    fi
    return 0
}
