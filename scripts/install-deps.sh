#!/usr/bin/env bash
# Installs the Debian packages the game builds against, only those that are missing.
# `install-deps.sh web` installs the browser build's toolchain and test browser instead.
set -euo pipefail

desktop_packages=(
    build-essential cmake pkg-config
    libsdl2-dev libepoxy-dev libopenal-dev fonts-dejavu-core
    libglm-dev nlohmann-json3-dev libstb-dev zlib1g-dev
    xvfb xauth libgl1-mesa-dri
    libgtest-dev libgmock-dev libbenchmark-dev libebur128-dev
    clang-14 libclang-rt-14-dev
    ccache
)
web_packages=(emscripten node-acorn chromium python3 python3-fonttools brotli)

case "${1:-}" in
    "") packages=("${desktop_packages[@]}") ;;
    web) packages=("${web_packages[@]}") ;;
    *) echo "usage: $0 [web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    apt_get=(apt-get)
else
    apt_get=(sudo apt-get)
fi
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -qq
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
