#!/usr/bin/env bash
# Builds the web page into build-web/site/: the tool's core compiled to
# WebAssembly with emscripten, and the static files around it. The site
# works opened from disk (build-web/site/index.html) or from any static host.
#
#   web/build.sh
#
# Needs Debian's emscripten package (apt-get install emscripten).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${LISTOMAT_WEB_BUILD:-build-web}
# Debian's emscripten loads its JavaScript helpers (acorn) from Debian's
# node module folder, which a Node.js from elsewhere does not search.
if [ -d /usr/share/nodejs ]; then
  export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
fi

emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLISTOMAT_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target listomat_web

site="$build/site"
rm -rf "$site"
mkdir -p "$site"
cp web/index.html web/listomat.css "$build/web/listomat.wasm" "$site/"
# One script: emscripten's loader, then the API, then the page.
cat "$build/web/listomat.js" web/api.js web/page.js >"$site/listomat.js"
# The module once more, in base64 inside a script: a page opened from disk
# may load scripts but not fetch files.
{
  printf 'window.listomatWasm = "'
  base64 -w0 "$site/listomat.wasm"
  printf '";\n'
} >"$site/listomat.wasm.js"

echo "Site in $site:"
(cd "$site" && wc -c -- *)
