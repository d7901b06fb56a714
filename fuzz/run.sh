#!/usr/bin/env bash
# Runs every fuzz target built in BUILD_DIR for SECONDS each, from a fresh copy of its seed corpus, so
# the inputs it finds stay out of the source tree. Any crash or sanitizer report fails the run and
# leaves the input in BUILD_DIR/artifacts/<Name>/.
set -euo pipefail
build_dir=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}
seconds=${2:-30}
fuzz_dir="$(cd "$(dirname "$0")" && pwd)"

status=0
for source in "$fuzz_dir"/*Fuzzer.cpp; do
    name=$(basename "$source" Fuzzer.cpp)
    corpus="$build_dir/corpus/$name"
    artifacts="$build_dir/artifacts/$name"
    rm -rf "$corpus" "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    if [ -d "$fuzz_dir/corpus/$name" ]; then
        cp -r "$fuzz_dir/corpus/$name/." "$corpus/"
    fi
    echo "fuzz: $name for ${seconds}s"
    if ! "$build_dir/${name}Fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" > "$build_dir/$name.log" 2>&1; then
        echo "fuzz: $name FAILED; input in $artifacts/, log in $build_dir/$name.log"
        tail -n 40 "$build_dir/$name.log"
        status=1
    else
        grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build_dir/$name.log" | tail -n 1 || true
    fi
done
exit $status
