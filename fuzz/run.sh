#!/usr/bin/env bash
# Builds the fuzz target with clang and runs it over the whole tool.
#
#   fuzz/run.sh [SECONDS] [libFuzzer options...]
#
# SECONDS defaults to 300. Seeds are written anew on every call (the
# fixture programs, and the real programs of ../shared/corpus when that
# folder is there); what the fuzzer learns is kept in build-fuzz/corpus, and
# an input that crashes, hangs or leaks is saved in build-fuzz/artifacts.
# The exit status is libFuzzer's: non-zero when it found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
[ $# -gt 0 ] && shift
# Absolute: the fuzz target works in a scratch folder of its own.
build=$(realpath -m "${LISTOMAT_FUZZ_BUILD:-build-fuzz}")

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLISTOMAT_FUZZ=ON -DLISTOMAT_TESTS=OFF >/dev/null
cmake --build "$build" -j4 --target listomat_fuzzer make_fuzz_seeds

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus" "$build/artifacts"
if [ -d ../shared/corpus ]; then
  "$build/fuzz/make_fuzz_seeds" "$seeds" ../shared/corpus
else
  "$build/fuzz/make_fuzz_seeds" "$seeds"
fi

# The tool's own output is silenced (-close_fd_mask=3); libFuzzer and the
# sanitizers still report on the original standard error.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Parallel jobs (-jobs=N) write their logs into the build folder.
cd "$build"
exec "$build/fuzz/listomat_fuzzer" "$build/corpus" "$seeds" \
  -max_total_time="$seconds" -timeout=10 -max_len=32768 -close_fd_mask=3 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$@"
