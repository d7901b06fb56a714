/*
 * Sums the results in one pass, then divides the sums into means; with no wins or no games the
 * sums stay zero, so nothing is divided by zero.
 */
#include "app/GameMeans.h"

GameMeans GameMeans::Of(const std::vector<GameResult>& results) {
    GameMeans m;
    for (const GameResult& g : results) {
        ++m.games;
        m.livesUsed += static_cast<float>(g.livesUsed);
        if (g.won) {
            ++m.wins;
            m.winTime += g.winTime;
            m.stars += static_cast<float>(g.stars);
        }
    }
    if (m.wins > 0) {
        m.winTime /= static_cast<float>(m.wins);
        m.stars /= static_cast<float>(m.wins);
    }
    if (m.games > 0) {
        m.livesUsed /= static_cast<float>(m.games);
    }
    return m;
}
