/*
 * Keeps a list of level names read from the store and one chosen name, which playing, editing,
 * renaming, copying, deleting and exporting act on. Opening the page, and a rename or copy that
 * succeeds, goes through Reload, which lists the store again, settles the choice, lays out the
 * page and fills the tiles. Tick reaches the same layout when the window changes size. Names are
 * typed in one panel and carried out by AcceptName; a delete waits in another for ConfirmDelete.
 * The level last played or edited is noted in the play state, from where OpenIfBack picks it up.
 */
#include "ui/MyLevelsPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/LevelData.h"
#include "editor/EditorSession.h"
#include "editor/MyLevelRecords.h"
#include "platform/AppServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayState.h"
#include "platform/UiBox.h"
#include "platform/UiFlow.h"
#include "platform/UiLayout.h"
#include "presentation/UiSounds.h"
#include "services/LocalizationReader.h"
#include "ui/PanelParts.h"

namespace {
constexpr auto Show = &PanelParts::Show;
constexpr auto SetText = &PanelParts::SetText;

bool Shown(const ObjectRef& object) {
    const GameObject* o = object.Get();
    return o && o->IsActive();
}

std::string Quoted(const std::string& name) {
    return "\u201c" + name + "\u201d";
}

// A name cut to at most `bytes`, never inside a character.
std::string CutTo(const std::string& name, size_t bytes) {
    if (name.size() <= bytes) {
        return name;
    }
    // Tests the first byte that would be dropped: a UTF-8 continuation byte (10xxxxxx) there means
    // the cut splits a character, so it moves back to that character's lead byte. A two-byte "é"
    // after "n", cut to 2 bytes, leaves just "n".
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return name.substr(0, end);
}
}  // namespace

MyLevelsPanel* MyLevelsPanel::In(const Scene& scene) {
    GameObject* object = scene.Find(kObjectName);
    return object ? object->GetComponent<MyLevelsPanel>() : nullptr;
}

bool MyLevelsPanel::OpenIn(const Scene& scene) {
    MyLevelsPanel* panel = In(scene);
    if (panel) {
        panel->SetOpen(true);
    }
    return panel != nullptr;
}

MyLevelsPanel::PlayPart& MyLevelsPanel::InPlay() {
    return PlayState::Current().Get<PlayPart>();
}

// Taking the name out of the play state leaves it empty, so a later call does not open the page
// again. The name goes into `chosen` before SetOpen, because Reload looks for it there to find the
// page to show.
void MyLevelsPanel::OpenIfBack(const Scene& scene) {
    MyLevelsPanel* panel = In(scene);
    if (panel && !InPlay().away.empty()) {
        panel->chosen = std::exchange(InPlay().away, {});
        panel->SetOpen(true);
    }
}

void MyLevelsPanel::SetOpen(bool open) {
    Object().SetActive(open);
    Show(covered, !open);
    // Closing also drops a half-typed name and an open question, so neither is still up at the
    // next opening.
    if (!open) {
        CancelName();
        Show(asking.root, false);
        return;
    }
    const AppServices* app = GetEngine().GetApp();
    Show(exportButton, !(app && app->InPage()));
    // Only a starting point: Reload goes on to the page of the chosen level when the store still
    // lists it.
    page = 0;
    Reload({});
    UiSounds::PanelOpened();
}

void MyLevelsPanel::Tick() {
    Arrange();
    // With a name being typed or a question open, the page keys must not change the chosen level
    // underneath, since AcceptName and ConfirmDelete act on whatever is chosen when they run.
    if (Shown(naming.root) || Shown(asking.root)) {
        return;
    }
    const Input& input = GetEngine().input;
    for (const auto& [key, by] : {std::pair{"pageup", -1}, {"pagedown", 1}}) {
        if (input.GetKeyDown(key)) {
            TurnPage(by);
        }
    }
}

namespace {
// The lines a packed flow's shown items take, by the tops they stand at.
size_t LineCount(const GameObject& flow, const Vec2& window) {
    // Tops closer than half a unit count as one line, which absorbs rounding in the layout: 10,
    // 10.2 and 90 make two lines. An empty flow still counts as one, so the caller reserves at
    // least one line of buttons.
    std::vector<float> tops;
    for (const ObjectRef& child : flow.transform.children) {
        const GameObject* item = child.Get();
        if (!item || !item->IsActiveSelf() || !item->GetComponent<UiBox>()) {
            continue;
        }
        const float top = UiLayout::BoxOf(*item, window).rect.min.y;
        if (std::none_of(tops.begin(), tops.end(), [&](float t) { return std::abs(t - top) < 0.5f; })) {
            tops.push_back(top);
        }
    }
    return std::max<size_t>(tops.size(), 1);
}

void SetHeight(const ObjectRef& object, float height) {
    if (auto* box = object ? object->GetComponent<UiBox>() : nullptr) {
        box->rect.size.y = height;
    }
}

void SetTop(const ObjectRef& object, float y) {
    if (auto* box = object ? object->GetComponent<UiBox>() : nullptr) {
        box->rect.offset.y = y;
    }
}
}  // namespace

// As many rows of tiles on a page as the window holds over the buttons' lines, none shrunk below a thumb.
void MyLevelsPanel::Arrange() {
    const Vec2 window = GetEngine().input.WindowSize();
    const bool same = window.x == arrangedFor.x && window.y == arrangedFor.y;
    const auto* tileFlow = tileLines ? tileLines->GetComponent<UiFlow>() : nullptr;
    // Leaving here does not record the window size, so a layout that could not be done yet is
    // tried again on the next Tick.
    if (same || !tileFlow || !buttonLines || tiles.empty() || window.x <= 0 || window.y <= 0) {
        return;
    }
    arrangedFor = window;
    Show(emptyNote, false);  // measured as a full page of tiles, with the page arrows
    for (const Tile& tile : tiles) {
        Show(tile.root, true);
    }
    // The arrows and the page number are counted even if they end up hidden, so the card has room
    // for them whatever the number of pages.
    for (const ObjectRef& pager : {prevButton, PageSlot(), nextButton}) {
        Show(pager, true);
    }
    const float firstTop = UiLayout::BoxOf(*tiles.front().root.Get(), window).rect.min.y;
    // The columns are the tiles that stand level with the first one. The first matches itself, so
    // there is at least one column to divide by.
    const auto columns = static_cast<size_t>(std::count_if(tiles.begin(), tiles.end(), [&](const Tile& t) {
        return std::abs(UiLayout::BoxOf(*t.root.Get(), window).rect.min.y - firstTop) < 0.5f;
    }));
    // Turns window height into layout units by the larger of the two scales, which gives the
    // smaller canvas: 1440 at scales 1.5 and 2 makes 720.
    const float canvas = window.y / std::max(UiLayout::Scale(window), UiLayout::TouchScale(window));
    const auto buttonRows = static_cast<float>(LineCount(*buttonLines.Get(), window));
    const float frame = kTitleHeight + 2 * kEdge + buttonRows * kButtonLine;
    // The rows that the scene's tiles can fill completely; 16 tiles in 4 columns give 4.
    const int most = static_cast<int>(tiles.size() / std::max<size_t>(columns, 1));
    // Rounded up, so a part-filled last row counts: 10 levels in 4 columns need 3 rows.
    const int needed = static_cast<int>((names.size() + columns - 1) / std::max<size_t>(columns, 1));
    // Whole rows left after the frame and a margin at both ends. With one line of buttons the
    // frame is 64 + 16 + 80 = 160, so a canvas of 720 leaves 544, and a line height of 120 gives 4
    // rows.
    const int fit = static_cast<int>((canvas - 2 * kEdge - frame) / tileFlow->lineHeight);
    // At least one row stays even if nothing fits or no level exists, so `perPage` is positive
    // once a layout has been made.
    const int rows = std::clamp(std::min(fit, needed), 1, most);
    const float height = frame + static_cast<float>(rows) * tileFlow->lineHeight;
    SetHeight(card, height);
    if (Text* heading = title.Get()) {
        // The offset is to the middle of the title line: a card 520 high gives 260 - 8 - 32 = 220.
        heading->rect.offset.y = height / 2 - kEdge - kTitleHeight / 2;
    }
    SetTop(tileLines, -(kEdge + kTitleHeight));
    SetTop(buttonLines, kEdge);
    const int first = page * std::max(perPage, 1);  // the first level shown stays on the page shown
    perPage = rows * static_cast<int>(columns);
    // If page 2 held 8 levels a page, its first was index 16; with 12 a page, 16 / 12 gives page
    // 1, which covers 12 to 23. This is why `first` is taken before `perPage` changes.
    page = first / std::max(perPage, 1);
    // The note and the tiles were switched for measuring, so both are set back here from the
    // actual list.
    Show(emptyNote, names.empty());
    ShowPage();
}

// Rounds up, and an empty list still has one page: 10 names at 4 a page make 3. Before the first
// layout `perPage` is 0 and counts as 1, which avoids a division by zero.
int MyLevelsPanel::PageCount() const {
    const int each = std::max(perPage, 1);
    return std::max(1, (static_cast<int>(names.size()) + each - 1) / each);
}

void MyLevelsPanel::TurnPage(int by) {
    // Clamping makes a turn past either end change nothing, so the choice stays too.
    const int turned = std::clamp(page + by, 0, PageCount() - 1);
    if (turned != page) {
        page = turned;
        // The choice moves to the first level of the new page, so the actions apply to a level in
        // view. A page different from the old one implies a non-empty list, which keeps this index
        // in range.
        chosen = names[static_cast<size_t>(page * perPage)];
        ShowPage();
    }
}

bool MyLevelsPanel::TurnPage(UiAction action) {
    if (action != UiAction::Left && action != UiAction::Right) {
        return false;
    }
    // Left and Right count as handled even at the first or last page, where nothing turns.
    TurnPage(action == UiAction::Left ? -1 : 1);
    return true;
}

void MyLevelsPanel::Choose(int tile) {
    const size_t at = static_cast<size_t>(page * perPage + tile);
    // The tile number is relative to the page. A number outside the page, or an empty place on the
    // last page, is ignored: with 10 levels at 4 a page, tile 2 of page 2 would be index 10.
    if (tile < 0 || tile >= perPage || at >= names.size()) {
        return;
    }
    if (names[at] == chosen) {
        Play();  // a second press on the chosen level plays it
        return;
    }
    chosen = names[at];
    ShowPage();
}

void MyLevelsPanel::Play() {
    if (const auto board = LoadChosen()) {
        // Noted only after the level has loaded, so a failed read leaves the player here with the
        // notice and no pending return.
        InPlay().away = chosen;
        EditorSession::Play(*board, chosen, backScene);
    }
}

void MyLevelsPanel::Edit() {
    if (auto board = LoadChosen()) {
        InPlay().away = chosen;
        EditorSession::Edit(std::move(*board), chosen);
    }
}

// Looks for `choose`, or for the current choice when that is empty, and falls back to the first
// name. An empty list leaves the choice empty, which the actions test before they start.
void MyLevelsPanel::Reload(const std::string& choose) {
    const auto store = EditorSession::Store();
    names = store ? store->List() : std::vector<std::string>{};
    const auto found = std::find(names.begin(), names.end(), choose.empty() ? chosen : choose);
    chosen = found != names.end() ? *found : (names.empty() ? std::string() : names.front());
    for (const ObjectRef& action : actions) {
        Show(action, !names.empty());
    }
    // Clearing the remembered size gets Arrange past its same-window check, because the number of
    // rows also depends on how many levels there are.
    arrangedFor = {};  // as many rows as the levels now need
    Arrange();
    // Must follow Arrange, which may change `perPage`: index 13 is on page 1 at 12 a page but on
    // page 3 at 4 a page.
    if (found != names.end()) {
        page = static_cast<int>(found - names.begin()) / std::max(perPage, 1);
    }
    page = std::clamp(page, 0, PageCount() - 1);
    ShowPage();
}

// Hiding only the text would leave its item standing in the flow, so the parent is what gets shown
// and hidden.
ObjectRef MyLevelsPanel::PageSlot() const {
    return pageText ? pageText->Object().transform.parent : ObjectRef();
}

void MyLevelsPanel::ShowPage() {
    const size_t first = static_cast<size_t>(page * std::max(perPage, 0));
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Tiles beyond the rows in use, or beyond the last name, get null and are hidden. With
        // `perPage` still 0 that applies to every tile.
        const bool onPage = static_cast<int>(i) < perPage && first + i < names.size();
        ShowTile(tiles[i], onPage ? &names[first + i] : nullptr);
    }
    const bool paged = PageCount() > 1;
    SetText(pageText, paged ? std::to_string(page + 1) + " / " + std::to_string(PageCount()) : "");
    Show(prevButton, paged && page > 0);
    Show(nextButton, paged && page + 1 < PageCount());
    Show(PageSlot(), paged);
}

void MyLevelsPanel::ShowTile(const Tile& tile, const std::string* name) const {
    Show(tile.root, name != nullptr);
    if (!name) {
        return;
    }
    SetText(tile.name, *name);
    if (Image* plate = tile.plate.Get()) {
        plate->color = *name == chosen ? chosenFace : tileFace;
    }
    if (Image* thumb = tile.thumb.Get()) {
        // The level is loaded from the store and painted again each time its tile is shown, which
        // happens on every page turn and every new choice as well.
        thumb->pixels = Thumbnail(*name);
    }
    const MyLevelRecords::Best best = MyLevelRecords::Current().For(*name);
    SetText(tile.score, best.score > 0 ? std::to_string(best.score) : "");
    for (size_t s = 0; s < tile.stars.size(); ++s) {
        if (Image* star = tile.stars[s].Get()) {
            // With 2 stars earned, stars 0 and 1 are lit and star 2 stays dim.
            star->color = static_cast<int>(s) < best.stars ? starOn : starOff;
        }
    }
}

std::shared_ptr<const PixelBuffer> MyLevelsPanel::Thumbnail(const std::string& name) const {
    const auto store = EditorSession::Store();
    std::string error;
    const auto board = store ? store->Load(name, &error) : std::nullopt;
    if (!board) {
        Log::Warning("no thumbnail for " + error);
        return nullptr;
    }
    return painter.Paint(LevelData{board->Data()}, board->PlayLevel());
}

// An absent store, an empty choice and a failed load all end in nullopt with the notice shown, so
// callers need only test the result.
std::optional<EditorBoard> MyLevelsPanel::LoadChosen() {
    const auto store = EditorSession::Store();
    std::string error;
    auto board = store && !chosen.empty() ? store->Load(chosen, &error) : std::nullopt;
    if (!board) {
        Log::Warning("my levels: " + error);
        Notice(LocalizationReader::Compose("MyLevelsNotRead", "The level {0} could not be read.",
                                           Quoted(chosen)));
    }
    return board;
}

// Callers use it as a gate before asking the player anything; the store itself is fetched again
// when the change is carried out.
std::optional<LevelStore> MyLevelsPanel::WritableStore() {
    auto store = EditorSession::Store();
    if (!store) {
        Notice(LocalizationReader::Translate(
            "MyLevelsReadOnly",
            "Another copy of the game is using your data folder: nothing can be changed here."));
        return std::nullopt;
    }
    return store;
}

void MyLevelsPanel::StartRename() {
    if (!chosen.empty() && WritableStore()) {
        StartNaming(Naming::Rename, chosen);
    }
}

void MyLevelsPanel::StartDuplicate() {
    if (!chosen.empty() && WritableStore()) {
        // The field opens with a name not in the list, so accepting it unchanged is not refused as
        // taken.
        StartNaming(Naming::Duplicate, CopyName(chosen, names));
    }
}

void MyLevelsPanel::StartNaming(Naming how, const std::string& start) {
    // AcceptName reads this later to tell a rename from a copy, since both share one panel and one
    // field.
    mode = how;
    Show(naming.renameTitle, how == Naming::Rename);
    Show(naming.copyTitle, how == Naming::Duplicate);
    SetText(naming.message, "");
    Show(naming.root, true);
    if (TextField* field = naming.field.Get()) {
        field->maxBytes = LevelStore::kMaxNameBytes;
        field->Open(start, how == Naming::Rename
                               ? LocalizationReader::Translate("MyLevelsRenameTitle", "Rename the level")
                               : LocalizationReader::Translate("MyLevelsCopyTitle", "Name the copy"));
    }
    UiSounds::PanelOpened();
}

void MyLevelsPanel::AcceptName() {
    TextField* field = naming.field.Get();
    const auto store = EditorSession::Store();
    // An accept that arrives when the panel is already closed does nothing.
    if (!field || !store || !Shown(naming.root)) {
        return;
    }
    const std::string name = field->Value();
    std::string why;
    // Must come before the taken check, since the level's own name is in the list and would be
    // refused. A copy under the same name does go on to that refusal.
    if (mode == Naming::Rename && name == chosen) {
        CancelName();  // nothing to change
        return;
    }
    if (!LevelStore::NameProblem(name).empty()) {
        why = LocalizationReader::Translate(
            "MyLevelsBadName",
            "A name has 1 to 48 bytes, none of / \\ : * ? < > | or quotes, and no dot or "
            "space at either end.");
    } else if (std::find(names.begin(), names.end(), name) != names.end()) {
        why = LocalizationReader::Compose("MyLevelsNameTaken", "A level named {0} exists already.",
                                          Quoted(name));
    } else {
        std::string error;
        const bool done = mode == Naming::Rename ? store->Rename(chosen, name, &error)
                                                 : store->Duplicate(chosen, name, &error);
        if (done) {
            // Scores are kept by name, so they move with a rename, and only once the store has
            // renamed the level. This needs the old `chosen`, so it runs before Reload makes the
            // new name the choice. A copy leaves the records alone.
            if (mode == Naming::Rename) {
                MyLevelRecords::Current().Rename(chosen, name);
            }
            CancelName();
            Reload(name);
            return;
        }
        Log::Warning("my levels: " + error);
        why = LocalizationReader::Translate("MyLevelsNotSaved", "The level could not be saved.");
    }
    // Reached only on a refusal: the panel stays open with the reason, and the typed name can be
    // corrected.
    SetText(naming.message, why);
}

void MyLevelsPanel::CancelName() {
    if (TextField* field = naming.field.Get()) {
        field->Close();
    }
    Show(naming.root, false);
}

void MyLevelsPanel::AskDelete() {
    if (chosen.empty() || !WritableStore()) {
        return;
    }
    ShowAsk(LocalizationReader::Compose("MyLevelsDeleteAsk", "Delete {0}? This cannot be undone.",
                                        Quoted(chosen)),
            true);
}

void MyLevelsPanel::ConfirmDelete() {
    // Closed first, because a failure notice uses this same panel and would be hidden by closing
    // it afterwards.
    Show(asking.root, false);
    const auto store = WritableStore();
    std::string error;
    if (store && !store->Remove(chosen, &error)) {
        Log::Warning("my levels: " + error);
        Notice(LocalizationReader::Translate("MyLevelsNotDeleted", "The level could not be deleted."));
        return;
    }
    MyLevelRecords::Current().Forget(chosen);
    Reload({});
}

// Goes up two directories from the level's own file: for a file at data/levels/Cave.json the copy
// goes to data/exports/Cave.json. The notice on success gives the full path used.
void MyLevelsPanel::Export() {
    const auto store = EditorSession::Store();
    if (!store || chosen.empty()) {
        return;
    }
    // Beside the levels folder in the data folder, where the player can find it.
    const std::filesystem::path to =
        store->PathOf(chosen).parent_path().parent_path() / "exports" / (chosen + ".json");
    std::string error;
    if (!store->Export(chosen, to, &error)) {
        Log::Warning("my levels: " + error);
        Notice(LocalizationReader::Translate("MyLevelsNotExported", "The level could not be exported."));
        return;
    }
    Notice(LocalizationReader::Compose("MyLevelsExported", "Saved a copy as {0}", to.string()));
}

void MyLevelsPanel::Notice(const std::string& text) {
    ShowAsk(text, false);
}

void MyLevelsPanel::ShowAsk(const std::string& text, bool question) {
    SetText(asking.message, text);
    // A question and a notice share one panel, so each call sets all three buttons and none stays
    // over from the last use.
    Show(asking.confirm, question);
    Show(asking.cancel, question);
    Show(asking.ok, !question);
    Show(asking.root, true);
    UiSounds::PanelOpened();
}

void MyLevelsPanel::CloseAsk() {
    Show(asking.root, false);
}

std::string MyLevelsPanel::CopyName(const std::string& name, const std::vector<std::string>& taken) {
    // Room for the suffix is cut from the name, not added to it, so the result keeps within the
    // limit. With "Cave 2" taken, "Cave" gives "Cave 3". Each number makes a different name and
    // the taken list is finite, so the loop ends.
    for (int n = 2;; ++n) {
        const std::string suffix = " " + std::to_string(n);
        const std::string copy = CutTo(name, LevelStore::kMaxNameBytes - suffix.size()) + suffix;
        if (std::find(taken.begin(), taken.end(), copy) == taken.end()) {
            return copy;
        }
    }
}

MyLevelsPanel::View MyLevelsPanel::Describe() const {
    View view;
    view.open = Object().IsActive();
    const size_t first = static_cast<size_t>(page * std::max(perPage, 0));
    for (size_t i = first; i < names.size() && i < first + static_cast<size_t>(std::max(perPage, 0)); ++i) {
        view.shown.push_back(names[i]);
    }
    view.chosen = chosen;
    view.page = page;
    view.pages = PageCount();
    // The name and its message are filled in only while the panel is up; otherwise `naming` stays
    // nullopt, which differs from an empty typed name.
    if (const TextField* field = naming.field.Get(); field && Shown(naming.root)) {
        view.naming = field->Value();
        view.nameMessage = naming.message ? naming.message->text : "";
    }
    if (Shown(asking.root) && asking.message) {
        view.asking = asking.message->text;
    }
    return view;
}
