#!/usr/bin/env bash
# The benchmark: builds the tool in release mode, writes the largest inputs
# the format holds, times each output mode against the floor (one read of
# the input, the listing's bytes written in 64 KiB pieces) and checks the
# budgets (exit status 1 names each case that misses one).
#
#   bench/run.sh
#
# BENCH_RUNS (21) and BENCH_CORPUS_RUNS (5) set the repeats (for the corpus:
# per file), BENCH_BUILD_DIR (build-bench) the build folder, BENCH_CORPUS
# (../shared/corpus) the real programs, timed file by file when the folder
# is there, BENCH_IMAGES (../shared/atr) the real disk images, whose
# programs are timed inside them against the same bytes as loose files, and
# BENCH_BASELINE another build of the tool to time a small file's run
# against.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BENCH_BUILD_DIR:-build-bench}
corpus=${BENCH_CORPUS:-../shared/corpus}
images=${BENCH_IMAGES:-../shared/atr}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target listomat listomat_installed bench_inputs bench_images bench_reference bench_spawn bench_piece_copy bench_collection >/dev/null

work="$build/bench-work"
rm -rf "$work"
mkdir -p "$work"
"$build/bench/bench_inputs" "$work"
echo

status=0
python3 bench/measure.py \
  --tool "$build/listomat" \
  --reference "$build/bench/bench_reference" \
  --spawn "$build/bench/bench_spawn" \
  --piece-copy "$build/bench/bench_piece_copy" \
  --heap-tool "$build/installed/listomat" \
  --inputs "$work" \
  --corpus "$corpus" \
  --runs "${BENCH_RUNS:-21}" \
  --corpus-runs "${BENCH_CORPUS_RUNS:-5}" || status=1

# -utf8 and -ansi against the raw listing of the same input.
echo
python3 bench/text_forms.py --tool "$build/listomat" --spawn "$build/bench/bench_spawn" \
  --inputs "$work" --runs "${BENCH_RUNS:-21}" || status=1

# A program listed from inside a disk image against the same bytes as a
# loose file.
echo
"$build/bench/bench_images" "$work" "$images"
python3 bench/images.py --tool "$build/listomat" --spawn "$build/bench/bench_spawn" \
  --inputs "$work" --runs "${BENCH_RUNS:-21}" --corpus-runs "${BENCH_CORPUS_RUNS:-5}" || status=1
# Tokenizing a listing against listing its program.
echo
python3 bench/tokenize.py --tool "$build/listomat" --spawn "$build/bench/bench_spawn" \
  --work "$work/tokenize" --corpus "$corpus" --runs "${BENCH_RUNS:-21}" || status=1
# Writing a program into a disk image against listing it from there.
echo
python3 bench/image_write.py --tool "$build/listomat" --spawn "$build/bench/bench_spawn" \
  --work "$work/image-write" --corpus "$corpus" --runs "${BENCH_RUNS:-21}" || status=1
# A small file's whole run against another build (BENCH_BASELINE, say the
# last release's), where one is given.
if [ -n "${BENCH_BASELINE:-}" ]; then
  echo
  python3 bench/startup.py --tool "$build/listomat" --baseline "$BENCH_BASELINE" \
    --spawn "$build/bench/bench_spawn" --reference "$build/bench/bench_reference" --inputs "$work" || status=1
fi
# A batch run over a collection of images and loose programs against one
# process per program.
echo
"$build/bench/bench_collection" "$work" >/dev/null
python3 bench/batch.py --tool "$build/listomat" --spawn "$build/bench/bench_spawn" --collection "$work" \
  --runs "${BENCH_BATCH_RUNS:-11}" || status=1
exit $status
