#!/usr/bin/env bash
# Runs every fuzz target built in BUILD_DIR for SECONDS each, from a fresh copy of its seed corpus, so
# the inputs it finds stay out of the source tree. Targets run side by side, one per job the machine
# takes. Any crash or sanitizer report fails the run and leaves the input in BUILD_DIR/artifacts/<Name>/.
set -euo pipefail
build_dir=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}
seconds=${2:-30}
fuzz_dir="$(cd "$(dirname "$0")" && pwd)"
parallel=$("$fuzz_dir/../scripts/jobs.sh")

# One target; its outcome goes to NAME.status for the summary.
fuzz_one() {
    local name=$1
    local corpus="$build_dir/corpus/$name"
    local artifacts="$build_dir/artifacts/$name"
    rm -rf "$corpus" "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    if [ -d "$fuzz_dir/corpus/$name" ]; then
        cp -r "$fuzz_dir/corpus/$name/." "$corpus/"
    fi
    if "$build_dir/${name}Fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" > "$build_dir/$name.log" 2>&1; then
        echo ok > "$build_dir/$name.status"
    else
        echo failed > "$build_dir/$name.status"
    fi
}

names=()
for source in "$fuzz_dir"/*Fuzzer.cpp; do
    names+=("$(basename "$source" Fuzzer.cpp)")
done
for name in "${names[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
    done
    echo "fuzz: $name for ${seconds}s"
    fuzz_one "$name" &
done
wait

status=0
for name in "${names[@]}"; do
    if [ "$(cat "$build_dir/$name.status" 2>/dev/null)" = ok ]; then
        echo "fuzz: $name $(grep -E '^stat::number_of_executed_units' "$build_dir/$name.log" | tail -n 1 || true)"
    else
        echo "fuzz: $name FAILED; input in $build_dir/artifacts/$name/, log in $build_dir/$name.log"
        tail -n 40 "$build_dir/$name.log"
        status=1
    fi
done
exit $status
