#!/bin/sh
# Fingerprints the bot's games: every level on seeds 1-5, a snapshot every quarter second, one line per
# game with the hash of everything it printed. Two builds play the same games when their lists match:
#   bench/bot-games.sh build/velna-torvik > after.txt && diff before.txt after.txt
# Optional: FRAMES (7200), LEVELS ("1 2 ... 90"), SEEDS ("1 2 3 4 5"), JOBS (4).
set -eu
game=${1:?usage: bot-games.sh VELNA_TORVIK}
frames=${FRAMES:-7200}
levels=${LEVELS:-$(seq 1 90)}
seeds=${SEEDS:-1 2 3 4 5}
jobs=${JOBS:-4}
for level in $levels; do
    for seed in $seeds; do
        echo "$level $seed"
    done
done | xargs -P "$jobs" -n 2 sh -c '
    hash=$("$0" sim --bot --level "$1" --seed "$2" --frames '"$frames"' --snapshot-every 15 2>/dev/null |
        sha256sum | cut -c1-16)
    echo "$1 $2 $hash"' "$game" | sort -n -k1,1 -k2,2
