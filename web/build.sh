#!/usr/bin/env bash
# Builds the web page into build-web/site/: the tool's core compiled to
# WebAssembly with emscripten, and the static files around it. The site
# works opened from disk (build-web/site/index.html) or from any static host.
#
#   web/build.sh
#
# Needs Debian's emscripten package (apt-get install emscripten). The
# listing's font is made from Debian's Noto fonts with fontTools; their
# packages are installed here where they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

python=/usr/bin/python3
noto=/usr/share/fonts/truetype/noto
mono="$noto/NotoSansMono-Regular.ttf"
symbols="$noto/NotoSansSymbols2-Regular.ttf"
missing=()
[ -f "$mono" ] || missing+=(fonts-noto-mono)
[ -f "$symbols" ] || missing+=(fonts-noto-core)
[ -x "$python" ] && "$python" -c 'import fontTools.subset' 2>/dev/null || missing+=(python3-fonttools)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

build=${LISTOMAT_WEB_BUILD:-build-web}
# Debian's emscripten loads its JavaScript helpers (acorn) from Debian's
# node module folder, which a Node.js from elsewhere does not search.
if [ -d /usr/share/nodejs ]; then
  export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
fi

# Built for size: the page loads the core before it lists anything, and the
# core with its script must stay within 400 KB (the native tool is built for
# speed).
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DLISTOMAT_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target listomat_web listomat_web_writer listomat_glyph_list

site="$build/site"
rm -rf "$site"
mkdir -p "$site"
cp web/index.html web/listomat.css "$build/web/listomat.wasm" "$site/"
# The core that also writes disk images, loaded only when the page writes
# into one: its own loader and module.
cp "$build/web/listomat-writer.js" "$build/web/listomat-writer.wasm" "$site/"
cp LICENSE "$site/listomat-LICENSE.txt"
# One script: emscripten's loader, then the API, then the page's parts
# (what it reads of a run, its ZIP writer, its settings) and the page. These
# go in without their comment lines and indentation (14 KB less to load
# before anything is listed); none holds a string over several lines.
{
  cat "$build/web/listomat.js"
  sed -E '/^[[:space:]]*\/\//d; s/^[[:space:]]+//' web/api.js web/results.js web/zip.js web/settings.js web/page.js
} >"$site/listomat.js"
# Each module once more, gzipped (with no time in it, so that a build gives
# the same bytes) and in base85 inside a script (web/api.js reads it): a
# page opened from disk may load scripts but not fetch files.
embed_base85() {
  printf 'window.%s = "' "$1"
  "$python" -c 'import base64, gzip, sys; sys.stdout.write(base64.b85encode(gzip.compress(open(sys.argv[1], "rb").read(), 9, mtime=0)).decode())' "$2"
  printf '";\n'
}
embed_base85 listomatWasm "$site/listomat.wasm" >"$site/listomat.wasm.js"
embed_base85 listomatWriterWasm "$site/listomat-writer.wasm" >"$site/listomat-writer.wasm.js"

# The listing's font: every code point the tool writes, from the tool's own
# table. Beside it the same in base64 inside a script, as for the modules,
# and the fonts' licence.
node "$build/web/listomat_glyph_list.js" >"$build/listing-font-points.txt"
"$python" web/make_font.py "$build/listing-font-points.txt" "$mono" "$symbols" \
  "$site/listomat-atascii.woff" >"$build/listing-font.log"
{
  printf 'window.listomatFont = "'
  base64 -w0 "$site/listomat-atascii.woff"
  printf '";\n'
} >"$site/listomat-atascii.js"
{
  printf 'listomat-atascii.woff, the font of the listings, is made from Noto Sans Mono\n'
  printf 'and Noto Sans Symbols 2 as Debian packages them (fonts-noto-mono and\n'
  printf 'fonts-noto-core), under the SIL Open Font License 1.1. The copyright file\n'
  printf 'of the first follows.\n\n'
  cat /usr/share/doc/fonts-noto-mono/copyright
} >"$site/listomat-atascii-LICENSE.txt"

echo "Site in $site:"
(cd "$site" && wc -c -- *)
