# Sourced by the web scripts: what Debian's emscripten 3.1.6 needs here.
# Its JavaScript optimiser loads acorn from Debian's node modules; a node from
# elsewhere does not look there by itself.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
# Debian's emscripten keeps its cache in /usr/share/emscripten/cache, frozen:
# it already holds the system libraries, and nothing may be downloaded.
