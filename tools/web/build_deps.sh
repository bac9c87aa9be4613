#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2 and its image, font and mixer
# libraries, FreeType, Box2D, nlohmann-json, CLI11) from Debian's sources with
# emscripten, once, into a cache folder outside the source tree:
#
#   $TINTRAIL_WEB_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/tintrail-web)
#     src/<package>_<version>/   the unpacked Debian source
#     deps-<key>/                one prefix (include/, lib/, lib/cmake/) per set
#                                of source versions, emscripten version and
#                                this script's recipe
#
# Prints the prefix on its last line. A second run with the same source
# versions only checks the cache: no download, no build.
#
# Debian's emscripten ships no SDL2 port and cannot download one, hence the
# sources. The newest (security) version of a source is sometimes missing
# from the archive: the next listed version is taken then.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${TINTRAIL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tintrail-web}
mkdir -p "$cache/src"
jobs=${TINTRAIL_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$jobs" -gt 8 ] && jobs=8

# Source package -> what we build from it, in build order (FreeType before
# SDL2_ttf, SDL2 before the rest).
packages=(nlohmann-json3 cli11 box2d freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)

log() { echo "web-deps: $*" >&2; }

# A deb-src line for the Debian archive that is already configured, so
# `apt-get source` finds the sources. Root only; otherwise say what to add.
ensure_deb_src() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then return 0; fi
  if [ "$(id -u)" -ne 0 ]; then
    log "no deb-src entry for the Debian archive; as root add one, e.g.:"
    log "  sed 's/^Types: deb\$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > /etc/apt/sources.list.d/tintrail-src.sources && apt-get update"
    exit 1
  fi
  local out=/etc/apt/sources.list.d/tintrail-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$out"
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >/etc/apt/sources.list.d/tintrail-src.list
  fi
  log "added deb-src entries; apt-get update"
  apt-get update -qq
}

# Versions of a source package the archive lists, newest first.
listed_versions() {
  apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u | sort -rV
}

# The unpacked source folder for package $1: the newest listed version that
# is cached or that downloads. Sets src_dir and src_version.
fetch_source() {
  local pkg=$1 v dir
  local versions
  versions=$(listed_versions "$pkg")
  [ -n "$versions" ] || { log "apt-cache lists no source for $pkg"; return 1; }
  for v in $versions; do
    dir="$cache/src/${pkg}_$v"
    if [ -f "$dir/.unpacked" ]; then
      src_dir=$dir src_version=$v
      return 0
    fi
  done
  for v in $versions; do
    dir="$cache/src/${pkg}_$v"
    local work
    work=$(mktemp -d "$cache/src/.get-$pkg.XXXX")
    log "fetching $pkg $v"
    if (cd "$work" && apt-get source -qq --download-only "$pkg=$v" >/dev/null 2>&1 &&
        dpkg-source -x ./*.dsc unpacked >/dev/null 2>&1); then
      rm -rf "$dir"
      mv "$work/unpacked" "$dir"
      rm -rf "$work"
      touch "$dir/.unpacked"
      src_dir=$dir src_version=$v
      return 0
    fi
    rm -rf "$work"
    log "$pkg $v could not be fetched; trying an older listed version"
  done
  log "no listed version of $pkg could be fetched"
  return 1
}

cmake_install() {  # source folder, build folder, extra cmake arguments...
  local src=$1 build=$2
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
    { tail -n 40 "$build.log" >&2; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; return 1; }
}

build_one() {  # package, source folder
  local pkg=$1 src=$2 b="$prefix.build/$1"
  mkdir -p "$prefix.build"
  log "building $pkg"
  case $pkg in
    nlohmann-json3) cmake_install "$src" "$b" -DJSON_BuildTests=OFF -DJSON_Install=ON ;;
    cli11) cmake_install "$src" "$b" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF \
             -DCLI11_PRECOMPILED=OFF ;;
    box2d) cmake_install "$src" "$b" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF ;;
    # Only the modules a TrueType font drawn anti-aliased needs (the game's
    # are DejaVu, drawn blended): the TrueType driver, its sfnt tables, the
    # auto-hinter (the page's fonts are cut without hints) and the smooth
    # renderer. The build folder's include folder comes before the source's,
    # so this module list replaces FreeType's; the drivers left out are never
    # linked.
    freetype) mkdir -p "$b/include/freetype/config"
              printf 'FT_USE_MODULE( %s )\n' "FT_Module_Class, autofit_module_class" \
                "FT_Driver_ClassRec, tt_driver_class" "FT_Module_Class, sfnt_module_class" \
                "FT_Renderer_Class, ft_smooth_renderer_class" >"$b/include/freetype/config/ftmodule.h"
              cmake_install "$src" "$b" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
                -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    # SDL's own emscripten video, audio and event code; no threads (see
    # docs/web.md for why the page runs on one thread).
    libsdl2) cmake_install "$src" "$b" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
               -DSDL_PTHREADS=OFF ;;
    # PNG through the built-in stb decoder: no libpng or zlib to build.
    libsdl2-image) cmake_install "$src" "$b" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
                     -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
                     -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF \
                     -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
                     -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
                     -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF ;;
    libsdl2-ttf) cmake_install "$src" "$b" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF ;;
    # The game's sounds are Ogg Vorbis: decoded by the stb_vorbis code that
    # ships inside SDL_mixer's source, so no libogg or libvorbis to build.
    # WAV stays readable as a sound (SDL itself loads it); SDL_mixer's WAV
    # music player is left out: its ID3 tag reader converts text with the C
    # library's iconv, whose East Asian code page tables came to about
    # 100 KB of the page gzipped.
    libsdl2-mixer) cmake_install "$src" "$b" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
                     -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
                     -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=OFF ;;
  esac
}

ensure_deb_src
declare -A dirs
key_text="emscripten $(emcc --version 2>/dev/null | head -n 1) recipe $(sha256sum "$0" | cut -c1-16)"
for p in "${packages[@]}"; do
  fetch_source "$p"
  dirs[$p]=$src_dir
  key_text+=" $p=$src_version"
done
key=$(echo "$key_text" | sha256sum | cut -c1-16)
prefix="$cache/deps-$key"
if [ -f "$prefix/.complete" ]; then
  log "cached: $prefix"
  echo "$prefix"
  exit 0
fi
rm -rf "$prefix" "$prefix.build"
mkdir -p "$prefix"
echo "$key_text" >"$prefix/versions.txt"
start=$(date +%s)
for p in "${packages[@]}"; do build_one "$p" "${dirs[$p]}"; done
rm -rf "$prefix.build"
touch "$prefix/.complete"
log "built in $(($(date +%s) - start)) s: $prefix"
echo "$prefix"
