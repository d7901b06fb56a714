// levelreport: plays levels with the bot, several games at once, and writes the report.
//   levelreport GAME OUT [--levels FIRST-LAST] [--seeds N] [--jobs N]

#include <atomic>
#include <charconv>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChildGame.h"
#include "LevelReport.h"

namespace {
// The defaults stand for whatever the command line leaves out: 90 levels on 5 seeds, which is 450
// games, eight at a time.
struct Options {
    std::string game;
    std::string out;
    int firstLevel = 1;
    int lastLevel = 90;
    int seeds = 5;
    int jobs = 8;
};

// The whole text has to be a number that fits an int, so "5x", "+5" and an empty string fail. For
// "5x" the value has been overwritten with 5 all the same, so callers must not use it after a
// false.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// A single number means a range of one level: "20" is 20-20. "5-" and "-5" fail because one side
// of the dash is empty.
bool ParseRange(const std::string& text, Options& o) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        return ParseInt(text, o.firstLevel) && ParseInt(text, o.lastLevel);
    }
    return ParseInt(text.substr(0, dash), o.firstLevel) && ParseInt(text.substr(dash + 1), o.lastLevel);
}

bool Parse(int argc, char** argv, Options& o) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value skips its own branch and is rejected below like
        // an unknown one.
        const bool hasValue = i + 1 < argc;
        if (arg == "--levels" && hasValue) {
            if (!ParseRange(argv[++i], o)) {
                return false;
            }
        } else if (arg == "--seeds" && hasValue) {
            if (!ParseInt(argv[++i], o.seeds)) {
                return false;
            }
        } else if (arg == "--jobs" && hasValue) {
            if (!ParseInt(argv[++i], o.jobs)) {
                return false;
            }
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        return false;
    }
    o.game = positional[0];
    o.out = positional[1];
    // Checked after the loop because options and file names may come in any order. This also
    // rejects a reversed range such as 20-11.
    return o.firstLevel >= 1 && o.lastLevel >= o.firstLevel && o.seeds >= 1 && o.jobs >= 1;
}

// Every game of the range, `jobs` child processes at a time.
std::vector<GameResult> PlayAll(const Options& o) {
    struct Task {
        int level;
        int seed;
    };
    std::vector<Task> tasks;
    for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
        for (int seed = 1; seed <= o.seeds; ++seed) {
            tasks.push_back({level, seed});
        }
    }
    // Sized before the threads start and never resized, so each worker can write its own element
    // without a lock.
    std::vector<GameResult> results(tasks.size());
    std::atomic<size_t> next{0};
    std::mutex progress;
    auto worker = [&]() {
        // The atomic increment gives each index to one worker only. A worker stops when its index
        // is past the end, so jobs beyond the number of tasks finish at once.
        for (size_t i = next++; i < tasks.size(); i = next++) {
            results[i] = ChildGame::Play(o.game, tasks[i].level, tasks[i].seed);
            // Taken after the game has ended, so the lock keeps progress lines whole without
            // making the games wait for each other.
            const std::lock_guard lock(progress);
            std::cerr << "level " << tasks[i].level << " seed " << tasks[i].seed << ": "
                      << (results[i].won      ? "won"
                          : results[i].played ? "lost"
                                              : results[i].error)
                      << "\n";
        }
    };
    std::vector<std::jthread> workers;
    for (int j = 0; j < o.jobs; ++j) {
        workers.emplace_back(worker);
    }
    // Destroying a jthread joins it, so all games are finished before the results are returned.
    // The stop request it sends has no effect, as the worker takes no stop token.
    workers.clear();
    return results;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr << "usage: levelreport GAME OUT [--levels FIRST-LAST] [--seeds N] [--jobs N]\n";
        return 2;
    }
    std::vector<GameResult> results = PlayAll(options);
    // One game that could not be played ends the run with 1 before the output file is opened, so
    // an existing report stays as it was. Lost games count as played.
    for (const GameResult& g : results) {
        if (!g.played) {
            std::cerr << "levelreport: level " << g.level << " seed " << g.seed << ": " << g.error << "\n";
            return 1;
        }
    }
    // The results are moved away here, so they can only be used above this line.
    const LevelReport report(std::move(results), options.seeds);
    std::ofstream out(options.out, std::ios::binary);
    out << report.Markdown();
    if (!out) {
        std::cerr << "levelreport: cannot write " << options.out << "\n";
        return 1;
    }
    // 5 seeds need 3 wins, and so do 4. Levels below that are only listed; the exit code stays 0.
    const int needed = options.seeds / 2 + 1;  // a majority of the seeds
    std::cout << "wrote " << options.out << "\n";
    for (const int level : report.LevelsBelow(needed)) {
        std::cout << "level " << level << " won on fewer than " << needed << " of " << options.seeds
                  << " seeds\n";
    }
    return 0;
}
