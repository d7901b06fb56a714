#include "presentation/SongWriter.h"
#include "presentation/SoundBank.h"

#include <benchmark/benchmark.h>

// Every clip of the game, as made at start; the game's first frame waits for it.
void BM_SoundBank(benchmark::State& state) {
    for (auto _ : state) {
        const SoundBank bank;
        benchmark::DoNotOptimize(bank.musicMenu->samples.data());
    }
    state.SetLabel("all clips");
}
BENCHMARK(BM_SoundBank)->Unit(benchmark::kMillisecond);

// The longest song on one thread: the bank's time cannot fall below it.
void BM_LongestSong(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SongWriter::Render(SongWriter::Winter(), 22050).data());
    }
}
BENCHMARK(BM_LongestSong)->Unit(benchmark::kMillisecond);
