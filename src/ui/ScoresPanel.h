#pragma once

#include <array>
#include <map>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/ObjectRef.h"
#include "platform/Text.h"
#include "ui/LevelRecords.h"
#include "ui/UiAction.h"

// The scores screen: every won level's best score and stars, a page of tiles at a time, and the
// totals over all levels. The left and right arrows and the page keys turn the pages.
class ScoresPanel : public Component {
public:
    static constexpr const char* kObjectName = "Scores";
    static constexpr int kMaxStars = 3;

    struct Tile {
        ObjectRef root;
        Ref<Text> number;
        Ref<Text> score;
        std::array<Ref<Image>, kMaxStars> stars;
    };

    struct Totals {
        int won = 0;
        int stars = 0;
        long long score = 0;
        bool operator==(const Totals&) const = default;
    };

    std::vector<Tile> tiles;            // scene: the most a page holds, in reading order
    ObjectRef card;                     // scene: the box the plate fills and the rest is laid out in
    Ref<Text> title;                    // scene
    std::array<Ref<Text>, 3> captions;  // scene: over the won levels, the stars and the total score
    Ref<Text> wonValue;                 // scene
    Ref<Text> starsValue;               // scene
    Ref<Text> scoreValue;               // scene
    ObjectRef emptyNote;                // scene: shown while no level is won
    Ref<Text> pageText;                 // scene
    ObjectRef prevButton;               // scene
    ObjectRef nextButton;               // scene
    ObjectRef closeButton;              // scene
    ObjectRef covered;             // scene: what the open screen hides, so nothing under it takes a press
    Color starOn{1, 1, 1, 1};      // scene
    Color starOff{1, 1, 1, 0.2f};  // scene
    int maxLevels = 90;            // scene

    void Tick() override;
    // Opening reads the records afresh and starts on the first page.
    void SetOpen(bool open);
    // Opens the scene's scores screen; false when the scene has none.
    static bool OpenIn(const Scene& scene);
    void TurnPage(int by);
    // The left and right arrows turn the pages; true when the action was one of them.
    bool TurnPage(UiAction action);

    int Page() const { return page; }
    int PageCount() const;
    static Totals Sum(const std::map<int, LevelRecords::Best>& records);

private:
    // Lays the screen out for the window, a smaller one taking fewer tiles a page; true when that
    // number changed.
    bool Arrange();
    void ShowTotals() const;
    void ShowPage();
    void ShowTile(const Tile& tile, const std::pair<int, LevelRecords::Best>* entry) const;
    int TilesPerPage() const { return perPage; }

    std::vector<std::pair<int, LevelRecords::Best>> won;
    int page = 0;
    int perPage = 0;
};
