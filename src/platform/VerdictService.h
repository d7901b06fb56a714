#pragma once

#include <optional>
#include <string>
#include <vector>

// The built-in bot's word on a level the player made, played in the background while the game goes on:
// the host plays it a slice at a time between frames, the game starts, drops and reads it.
class VerdictService {
public:
    static constexpr int kGames = 5;  // one a seed, the first seeds
    enum class Word { Fair, TooHard, TooEasy };

    struct Game {
        int seed = 0;
        bool won = false;
        float winTime = 0;
        int livesUsed = 0;
        int stars = 0;
    };

    struct Report {
        std::vector<Game> games;
        int wins = 0;
        float meanWinTime = 0;  // over the games won
        float meanLivesUsed = 0;
        float meanStars = 0;  // over the games won
        Word word = Word::Fair;
        std::string error;  // not empty: the bot could not play the level
    };

    // What one slice may spend: wall-clock milliseconds (0: no clock) and game frames (0: no cap). A
    // slice does at least one step (a frame, or setting the next game up), so a verdict always moves on.
    struct Budget {
        double milliseconds = 0;
        long frames = 0;
    };

    virtual ~VerdictService() = default;
    // Drops whatever is under way and starts the bot's games on a level file's text, played as `level`.
    virtual void Start(const std::string& levelText, int level) = 0;
    // Drops the games under way and the last verdict.
    virtual void Cancel() = 0;
    virtual bool Running() const = 0;
    // How far the games under way have got, 0..1.
    virtual float Progress() const = 0;
    // The last verdict in; none while one plays or after a cancel.
    virtual const std::optional<Report>& Result() const = 0;
    // Plays on for one slice.
    virtual void Pump(const Budget& budget) = 0;
};
