#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with, when missing.
set -euo pipefail
packages=(
  cmake g++ make pkg-config python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libstb-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  librsvg2-bin  # rsvg-convert: the art's SVG sources into the PNG sheets at build time
  xvfb xauth  # xvfb-run: a display for the window benchmark
  clang-19 libclang-rt-19-dev  # libFuzzer and its sanitizer runtimes (make fuzz); clang 16 or later reads the C++20 used here
  # The browser build (make web): clang 16 for wasm32-wasi with its C++ library,
  # and Chromium for the test that plays it in a real browser.
  clang-16 lld-16 libc++-16-dev-wasm32 libc++abi-16-dev-wasm32 libclang-rt-16-dev-wasm32 wasi-libc
  python3-fonttools python3-brotli  # the page's fonts cut to the game's letters, as WOFF2
  binaryen  # wasm-opt: the game's WebAssembly optimised for size
  chromium nodejs
)
# npm installs puppeteer-core from the lock file. Debian's nodejs comes
# without it, but a nodejs from elsewhere (NodeSource) brings its own and
# conflicts with Debian's npm package: ask for the package only when no npm is there.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
