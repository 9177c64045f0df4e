#!/usr/bin/env bash
# Runs every libFuzzer program of a fuzz build for a set time on its seed corpus and kept
# crashers. New inputs go to the build folder, never into the committed corpus. A finding ends
# that target's run with libFuzzer's report and the input saved beside the build; the other
# targets still run, and the end lists each target's executions and every finding, failing if
# there is one.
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

summary=()
findings=()
for target in "${targets[@]}"; do
  work="$build/fuzz-work/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  # A finding of an earlier run is not one of this run.
  rm -f "$work/artifacts/"*
  seeds=("$source_dir/corpus/$target")
  [ -d "$source_dir/regressions/$target" ] && seeds+=("$source_dir/regressions/$target")
  echo "== $target: ${seconds}s"
  # -timeout: an input that takes this long is a hang; -rss_limit_mb is libFuzzer's default,
  # named so a reader that allocates gigabytes on a small input fails here.
  status=0
  "$build/fuzz/fuzz_$target" "$work/corpus" "${seeds[@]}" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" 2>&1 | tee "$work/output.txt" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/output.txt" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    summary+=("$target: ${runs:-?} executions")
  else
    summary+=("$target: ${runs:-?} executions, a finding (exit $status)")
    saved=$(ls "$work/artifacts/" 2>/dev/null | head -n 1)
    findings+=("$target (exit $status): ${saved:+$work/artifacts/$saved}; libFuzzer's report in $work/output.txt")
  fi
done

echo "== ${#targets[@]} targets, ${seconds}s each"
printf '  %s\n' "${summary[@]}"
if [ ${#findings[@]} -gt 0 ]; then
  echo "== findings: ${#findings[@]}"
  printf '  %s\n' "${findings[@]}"
  exit 1
fi
echo "== no findings"
