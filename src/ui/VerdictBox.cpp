/*
 * Runs the verdict panel of the level editor: Test hands the current board to the verdict service,
 * and each tick redraws the panel from what the service reports. The board under test is kept in
 * EditorSession, not in this component, and the service's state is shown only while such a board
 * is on record. Drop ends both together, and an edited board triggers it from Tick.
 */
#include "ui/VerdictBox.h"

#include <algorithm>
#include <cstdio>

#include "editor/EditorSession.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiLayout.h"
#include "services/LocalizationReader.h"

namespace {
// A translated template with "{0}" and "{1}" filled in.
std::string Compose2(const std::string& key, const std::string& english, const std::string& first,
                     const std::string& second) {
    // Compose fills "{0}" and the rest is done here: "Won {0} of {1}" with "3" and "20" becomes
    // "Won 3 of 20". Only the first "{1}" is replaced, and a translation without one is left as it
    // is.
    std::string text = LocalizationReader::Compose(key, english, first);
    if (const size_t at = text.find("{1}"); at != std::string::npos) {
        text.replace(at, 3, second);
    }
    return text;
}

std::string Tenths(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}
}  // namespace

// Both buttons are used without a null check, so they must be set before the component begins.
void VerdictBox::OnBegin() {
    start->onClick.emplace_back([this] { Test(); });
    stop->onClick.emplace_back([this] { Drop(); });
}

void VerdictBox::Tick() {
    // Comes before Show, so an edit takes the old verdict off the panel in the same frame.
    if (Outdated()) {
        Drop();
    }
    card->SetActive(Roomy());
    Show(Service());
}

void VerdictBox::OnRemove() {
    if (!EditorSession::Playing()) {
        Drop();  // a play-test of the board leaves the bot playing on, for the editor to show on its return
    }
}

void VerdictBox::Test() {
    VerdictService* verdicts = Service();
    // One copy of the board is checked, sent and remembered, so later comparisons are with exactly
    // what the bot was given.
    const EditorBoard now = board();
    // Set before the early return, so Show can explain the refusal. It keeps its value until the
    // next press of the start button.
    unplayable = !now.Playable();
    if (!verdicts || unplayable) {
        return;
    }
    verdicts->Start(now.FileText(), now.PlayLevel());
    EditorSession::SetTested(now);
}

void VerdictBox::Drop() {
    // The service is cancelled only when a board is on record; the record itself is cleared either
    // way.
    if (VerdictService* verdicts = Service(); verdicts && EditorSession::Tested()) {
        verdicts->Cancel();
    }
    EditorSession::DropTested();
}

VerdictService* VerdictBox::Service() const {
    return GetEngine().GetVerdicts();
}

bool VerdictBox::Roomy() const {
    const Widget* box = Object().GetComponent<Widget>();
    const Vec2 window = GetEngine().input.WindowSize();
    constexpr float kSlack = 0.999f;  // a box laid out at the touch scale exactly
    // A box without a widget counts as too small. At a touch scale of 2 the limit is 1.998, so a
    // scale of 1.9985 still passes.
    return box && UiLayout::Resolve(*box, window).scale >= UiLayout::TouchScale(window) * kSlack;
}

bool VerdictBox::Outdated() const {
    const std::optional<EditorBoard>& tested = EditorSession::Tested();
    return tested && board() != *tested;
}

void VerdictBox::Show(const VerdictService* verdicts) {
    const bool tested = EditorSession::Tested().has_value();
    const bool running = verdicts && tested && verdicts->Running();
    // Two layers of absence: a null pointer means there is no service or no tested board, an empty
    // optional means no result yet.
    const auto* report = verdicts && tested ? &verdicts->Result() : nullptr;
    const bool done = report && report->has_value() && (*report)->error.empty();
    start->Object().SetActive(!running);
    start->interactable = verdicts != nullptr;
    stop->Object().SetActive(running);
    bar->SetActive(running);
    results->SetActive(done);
    if (running) {
        const float progress = verdicts->Progress();
        barFill->fillAmount = progress;
        // Turns the finished share into the game now being played. If kGames were 10, 0.5 would
        // give 5 + 1 = 6, and 1.0 would give 11, which the minimum holds at 10.
        const int game =
            std::min(VerdictService::kGames, static_cast<int>(progress * VerdictService::kGames) + 1);
        status->text = Compose2("VerdictPlaying", "Playing game {0} of {1}", std::to_string(game),
                                std::to_string(VerdictService::kGames));
    } else if (done) {
        ShowReport(**report);
    } else if (report && report->has_value()) {
        status->text = LocalizationReader::Translate("VerdictFailed", "The bot could not play this level");
    } else if (unplayable) {
        status->text = LocalizationReader::Translate("VerdictNotPlayable", "Fix the marked cells first");
    } else {
        status->text = LocalizationReader::Compose("VerdictIdle", "The bot plays the level {0} times",
                                                   std::to_string(VerdictService::kGames));
    }
}

void VerdictBox::ShowReport(const VerdictService::Report& report) {
    status->text = Compose2("VerdictWon", "Won {0} of {1}", std::to_string(report.wins),
                            std::to_string(report.games.size()));
    // Time to win and stars are means over wins, so without a win they show a dash; lives used is
    // shown regardless.
    const bool won = report.wins > 0;
    winTime->text = LocalizationReader::Compose("VerdictMeanTime", "Mean time to win: {0} s",
                                                won ? Tenths(report.meanWinTime) : "-");
    livesUsed->text =
        LocalizationReader::Compose("VerdictLives", "Lives used: {0}", Tenths(report.meanLivesUsed));
    stars->text =
        LocalizationReader::Compose("VerdictStars", "Stars: {0}", won ? Tenths(report.meanStars) : "-");
    // The enum value serves as the index, so the order of `words` must match it; the word that
    // matches is shown and the others are hidden.
    for (size_t i = 0; i < words.size(); ++i) {
        words[i]->SetActive(static_cast<size_t>(report.word) == i);
    }
}
