#include "ui/ScoresPanel.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "presentation/UiSounds.h"

namespace {
void Show(const ObjectRef& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) {
        t->text = text;
    }
}
}  // namespace

ScoresPanel::Totals ScoresPanel::Sum(const std::map<int, LevelRecords::Best>& records) {
    Totals totals;
    for (const auto& [level, best] : records) {
        ++totals.won;
        totals.stars += std::clamp(best.stars, 0, kMaxStars);
        totals.score += best.score;
    }
    return totals;
}

int ScoresPanel::PageCount() const {
    const int perPage = std::max(TilesPerPage(), 1);
    return std::max(1, (static_cast<int>(won.size()) + perPage - 1) / perPage);
}

void ScoresPanel::Tick() {
    const Input& input = GetEngine().input;
    for (const auto& [key, by] : {std::pair{"pageup", -1}, {"pagedown", 1}}) {
        if (input.GetKeyDown(key)) {
            TurnPage(by);
        }
    }
}

bool ScoresPanel::OpenIn(const Scene& scene) {
    GameObject* object = scene.Find(kObjectName);
    ScoresPanel* panel = object ? object->GetComponent<ScoresPanel>() : nullptr;
    if (panel) {
        panel->SetOpen(true);
    }
    return panel != nullptr;
}

bool ScoresPanel::TurnPage(UiAction action) {
    if (action != UiAction::Left && action != UiAction::Right) {
        return false;
    }
    TurnPage(action == UiAction::Left ? -1 : 1);
    return true;
}

void ScoresPanel::SetOpen(bool open) {
    if (open) {
        const auto& records = LevelRecords::Current().All();
        won.assign(records.begin(), records.end());
        page = 0;
        ShowTotals();
        ShowPage();
        UiSounds::PanelOpened();
    }
    Object().SetActive(open);
    Show(covered, !open);
}

void ScoresPanel::TurnPage(int by) {
    const int turned = std::clamp(page + by, 0, PageCount() - 1);
    if (turned != page) {
        page = turned;
        ShowPage();
    }
}

void ScoresPanel::ShowTotals() const {
    const Totals totals = Sum(LevelRecords::Current().All());
    SetText(wonValue, std::to_string(totals.won) + " / " + std::to_string(maxLevels));
    SetText(starsValue, std::to_string(totals.stars) + " / " + std::to_string(maxLevels * kMaxStars));
    SetText(scoreValue, std::to_string(totals.score));
    Show(emptyNote, totals.won == 0);
}

void ScoresPanel::ShowPage() {
    const size_t first = static_cast<size_t>(page) * tiles.size();
    for (size_t i = 0; i < tiles.size(); ++i) {
        ShowTile(tiles[i], first + i < won.size() ? &won[first + i] : nullptr);
    }
    const bool paged = PageCount() > 1;
    SetText(pageText, paged ? std::to_string(page + 1) + " / " + std::to_string(PageCount()) : "");
    Show(prevButton, paged && page > 0);
    Show(nextButton, paged && page + 1 < PageCount());
}

void ScoresPanel::ShowTile(const Tile& tile, const std::pair<int, LevelRecords::Best>* entry) const {
    Show(tile.root, entry != nullptr);
    if (!entry) {
        return;
    }
    SetText(tile.number, std::to_string(entry->first));
    SetText(tile.score, std::to_string(entry->second.score));
    for (size_t s = 0; s < tile.stars.size(); ++s) {
        if (Image* star = tile.stars[s].Get()) {
            star->color = static_cast<int>(s) < entry->second.stars ? starOn : starOff;
        }
    }
}
