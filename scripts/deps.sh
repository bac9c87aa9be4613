# Installs the Debian packages a script needs (sourced by the other scripts).
# As root: one apt-get update, then install what is missing. Not root: print
# the exact command and stop.
tintrail_need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if [ -z "${TINTRAIL_APT_UPDATED:-}" ]; then
      apt-get update -qq || return 1
      export TINTRAIL_APT_UPDATED=1
    fi
    apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# python3: every layer compiles through cmake/include_check.py (the layer rule).
TINTRAIL_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config ccache python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libcli11-dev fonts-dejavu-core)
# The package test (tests/package) makes the .deb: CPack needs file and
# dpkg-shlibdeps (dpkg-dev). The generated-files check reruns the asset
# generator, which encodes the sounds with oggenc (vorbis-tools).
TINTRAIL_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool python3 dpkg-dev file
  vorbis-tools)
# ./scripts/bench and tools/bench: Google Benchmark, and for the window
# measurements an X server, input injection and XTest (the press probe).
TINTRAIL_BENCH_PACKAGES=(libbenchmark-dev xvfb xdotool libx11-dev libxtst-dev)
# ./scripts/package also checks the package it makes.
TINTRAIL_PACKAGE_PACKAGES=(dpkg-dev file lintian appstream desktop-file-utils)
# The browser build (./scripts/web) and its test in a real browser.
TINTRAIL_WEB_PACKAGES=(cmake ninja-build dpkg-dev emscripten chromium python3 python3-fonttools
  optipng pngquant fonts-dejavu-core)
