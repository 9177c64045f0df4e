#!/usr/bin/env bash
# Runs every libFuzzer program of a fuzz build for a set time on its seed corpus and kept
# crashers. New inputs go to the build folder, never into the committed corpus; a finding
# stops the run with libFuzzer's report and the crashing input saved beside the build.
# Usage: fuzz/run-all.sh <build folder> <seconds per target> [target...]
set -euo pipefail

build=$1
seconds=$2
shift 2
source_dir=$(cd "$(dirname "$0")" && pwd)
# Leaks inside other libraries, each named with its reason, as the asan preset's tests leave out.
export LSAN_OPTIONS="suppressions=$(cd "$source_dir/.." && pwd)/tests/support/lsan.supp"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz_*; do
    targets+=("${program##*/fuzz_}")
  done
fi

for target in "${targets[@]}"; do
  work="$build/fuzz-work/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  seeds=("$source_dir/corpus/$target")
  [ -d "$source_dir/regressions/$target" ] && seeds+=("$source_dir/regressions/$target")
  echo "== $target: ${seconds}s"
  # -timeout: an input that takes this long is a hang; -rss_limit_mb is libFuzzer's default,
  # named so a reader that allocates gigabytes on a small input fails here.
  "$build/fuzz/fuzz_$target" "$work/corpus" "${seeds[@]}" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/"
done
