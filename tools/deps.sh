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
    poppler-utils libxkbcommon-dev desktop-file-utils appstream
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

# The build is quiet while it only finds every target up to date: it says once that it
# compiles when it does, and shows its output when it fails.
zarvela_build() {
    local root="$1"
    shift
    local build="$root/build" log status=0
    # The build's own status counts, not the report's; errors are caught here to be shown.
    local -
    set -o pipefail
    log="$(mktemp)"
    if ! zarvela_configured "$build" "$@"; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$log" 2>&1 ||
            status=$?
    fi
    if [ $status -eq 0 ]; then
        cmake --build "$build" -j "$(nproc)" 2>&1 | zarvela_build_report "$log" || status=$?
    fi
    [ $status -eq 0 ] || grep -v -E "$ZARVELA_BUILD_NOISE" "$log" >&2
    rm -f "$log"
    return $status
}

# Whether the build folder is configured, with every -DNAME=VALUE given as it is asked. Once
# configured, the build itself configures again when a CMakeLists.txt changes.
zarvela_configured() {
    local cache="$1/CMakeCache.txt" option
    shift
    [ -f "$cache" ] || return 1
    for option in "$@"; do
        option="${option#-D}"
        grep -q -E "^${option%%=*}:[A-Z]+=${option#*=}\$" "$cache" || return 1
    done
}

# What the build prints while it checks that a target is up to date.
ZARVELA_BUILD_NOISE='^\[ *[0-9]+%\] (Built target |Automatic MOC (and UIC )?for target )'
ZARVELA_BUILD_NOISE+='|^Consolidate compiler generated dependencies of target '

# Keeps the build's output in the file $1, and says once that it compiles when it does.
zarvela_build_report() {
    local log="$1" line told=0
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        if [ $told -eq 0 ] && ! [[ $line =~ $ZARVELA_BUILD_NOISE ]]; then
            echo "Compilando Zarvela…"
            told=1
        fi
    done
    return 0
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
