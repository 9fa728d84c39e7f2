#!/usr/bin/env bash
# Builds a fuzz target with clang and runs it: by default the one over the
# whole tool, with "disk" first the one over the disk module alone, with
# "stream" first the one that replays random operation sequences on the two
# input streams over one file and stops where they differ, with "tokenize"
# first the one that tokenizes arbitrary text and lists what it writes,
# with "write" first the one that writes and deletes files on disk images
# and checks each step against a plain model of the files.
#
#   fuzz/run.sh [disk|stream|tokenize|write] [SECONDS] [libFuzzer options...]
#
# SECONDS defaults to 300. Seeds are written anew on every call (the
# fixture programs, and the real programs of ../shared/corpus when that
# folder is there; for "disk" the fixture images and the real images of
# ../shared/atr; "stream" needs none; for "tokenize" listings of random
# fixture programs; for "write" steps on new, fixture and real images);
# what the fuzzer learns is kept in build-fuzz/corpus (build-fuzz/corpus-disk,
# -stream, -tokenize, -write), and an input that crashes, hangs or leaks is
# saved in build-fuzz/artifacts (named disk-*, stream-*, tokenize-* and
# write-* for those targets).
# The exit status is libFuzzer's: non-zero when it found something.
set -euo pipefail
cd "$(dirname "$0")/.."

target=listomat
if [ "${1:-}" = disk ] || [ "${1:-}" = stream ] || [ "${1:-}" = tokenize ] || [ "${1:-}" = write ]; then
  target=$1
  shift
fi
seconds=${1:-300}
[ $# -gt 0 ] && shift
# Absolute: the fuzz target works in a scratch folder of its own.
build=$(realpath -m "${LISTOMAT_FUZZ_BUILD:-build-fuzz}")

if [ "$target" = disk ]; then
  fuzzer=disk_fuzzer seeder=make_disk_seeds shared=../shared/atr
  seeds="$build/seeds-disk" corpus="$build/corpus-disk" prefix="$build/artifacts/disk-"
  # Room for the real images; the module writes nothing.
  options=(-max_len=262144)
elif [ "$target" = write ]; then
  fuzzer=disk_write_fuzzer seeder=make_disk_write_seeds shared=../shared/atr
  seeds="$build/seeds-write" corpus="$build/corpus-write" prefix="$build/artifacts/write-"
  # Room for the real images and their steps; the target writes no file.
  options=(-max_len=262144)
elif [ "$target" = stream ]; then
  # Quiet by itself: what it prints is the step where the streams differ.
  fuzzer=stream_fuzzer seeder= shared=
  seeds="$build/seeds-stream" corpus="$build/corpus-stream" prefix="$build/artifacts/stream-"
  options=(-max_len=4096)
elif [ "$target" = tokenize ]; then
  # Seeds from the random programs alone; the tool's output silenced.
  fuzzer=tokenize_fuzzer seeder=make_tokenize_seeds shared=
  seeds="$build/seeds-tokenize" corpus="$build/corpus-tokenize" prefix="$build/artifacts/tokenize-"
  options=(-max_len=16384 -close_fd_mask=3)
else
  fuzzer=listomat_fuzzer seeder=make_fuzz_seeds shared=../shared/corpus
  seeds="$build/seeds" corpus="$build/corpus" prefix="$build/artifacts/"
  # The tool's own output is silenced (-close_fd_mask=3); libFuzzer and the
  # sanitizers still report on the original standard error.
  options=(-max_len=32768 -close_fd_mask=3)
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLISTOMAT_FUZZ=ON -DLISTOMAT_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target "$fuzzer" $seeder

rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$build/artifacts"
if [ -z "$seeder" ]; then
  :
elif [ -n "$shared" ] && [ -d "$shared" ]; then
  "$build/fuzz/$seeder" "$seeds" "$shared"
else
  "$build/fuzz/$seeder" "$seeds"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Parallel jobs (-jobs=N) write their logs into the build folder.
cd "$build"
exec "$build/fuzz/$fuzzer" "$corpus" "$seeds" \
  -max_total_time="$seconds" -timeout=10 "${options[@]}" \
  -artifact_prefix="$prefix" -print_final_stats=1 "$@"
