#!/bin/sh
# How many compile and test jobs this machine takes: one per core, but no more than one per 2 GB of
# memory (a sanitized compile of a large test file takes over a gigabyte).
cores=$(nproc 2>/dev/null || echo 1)
memory_gb=$(awk '/MemTotal/ {print int($2 / 1048576)}' /proc/meminfo 2>/dev/null)
by_memory=$(( ${memory_gb:-2} / 2 ))
jobs=$(( cores < by_memory ? cores : by_memory ))
echo $(( jobs < 1 ? 1 : jobs ))
