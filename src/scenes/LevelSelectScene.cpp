#include "scenes/LevelSelectScene.h"

#include <string>

#include "editor/EditorSession.h"
#include "platform/AppServices.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiBox.h"
#include "platform/UiFlow.h"
#include "platform/UiLayout.h"
#include "presentation/AudioManager.h"
#include "presentation/Camera.h"
#include "presentation/MusicToggle.h"
#include "presentation/SoundBank.h"
#include "presentation/SoundToggle.h"
#include "presentation/VolumeSlider.h"
#include "scenes/AdLayer.h"
#include "scenes/BoardPanels.h"
#include "scenes/MyLevelsScreen.h"
#include "scenes/ReminderScreen.h"
#include "scenes/SceneSound.h"
#include "scenes/SceneValues.h"
#include "scenes/SharedLevelPanel.h"
#include "scenes/ScoresScreen.h"
#include "scenes/ServiceObjects.h"
#include "scenes/UiLayer.h"
#include "scenes/WidgetBuilder.h"
#include "services/AdmobManager.h"
#include "services/LanguageChoice.h"
#include "services/Localization.h"
#include "services/NotificationExample.h"
#include "ui/DeveloperOverlay.h"
#include "ui/LevelButton.h"
#include "ui/LevelGrid.h"
#include "ui/LevelManager.h"
#include "ui/MyLevelsPanel.h"
#include "ui/OptionsUI.h"
#include "ui/SceneFader.h"
#include "ui/ScoresPanel.h"
#include "ui/UiFocus.h"

namespace {
using W = WidgetBuilder;
using L = UiLayer;
using P = UiPalette;
constexpr float kUnit = W::kUnit;
constexpr float kBandHeight = 14 * kUnit;
constexpr float kIconButton = 8 * kUnit;
constexpr float kOptionsWidth = 24 * kUnit;
constexpr float kCaptionPadding = 3 * kUnit;  // a pill's caption keeps clear of its rounded ends
constexpr float kThumbGap = 2.5f * kUnit;     // between neighbouring controls, so a thumb hits only one

constexpr Color kBackdrop{0.09f, 0.14f, 0.24f, 1};
constexpr Color kBand{0.05f, 0.08f, 0.15f, 0.96f};
constexpr Color kLock{0.72f, 0.76f, 0.84f, 1};
// While a demo plays behind the screen: the board shows through, the tiles and bands stay readable.
constexpr float kBackdropSeeThrough = 0.2f;
constexpr float kBandSeeThrough = 0.78f;
constexpr float kTileSeeThrough = 0.62f;
constexpr float kThumbSeeThrough = 0.6f;
constexpr const char* kDemoCaption = "DemoCaption";
constexpr const char* kDemoPressCatcher = "DemoPressCatcher";

void SetAlpha(const Scene& scene, const std::string& name, float alpha) {
    if (const GameObject* object = scene.Find(name)) {
        if (Image* image = object->GetComponent<Image>()) {
            image->color.a = alpha;
        }
    }
}

// A widget centred on its line of a band, `x` in from the side it hangs from.
UiRect OnLine(float anchorX, float x, float w, float h) {
    return {{anchorX, 0.5f}, {anchorX, 0.5f}, {x, 0}, {w, h}};
}

// A band of the screen at its top or bottom edge, as wide as the window; its groups share one line where
// there is room and stack on a narrow window. The band's face spans all its lines.
GameObject& AddBand(Scene& scene, const std::string& name, float edge) {
    GameObject& band = scene.CreateObject(name);
    UiFlow& flow = band.AddComponent<UiFlow>();
    flow.rect = {{0.5f, edge}, {0.5f, edge}, {0, 0}, {0, kBandHeight}, {1, 0}};
    flow.lineHeight = kBandHeight;
    flow.gap = 2 * kUnit;
    flow.touchSized = true;
    W::AddImage(scene, &band, name + "Band", W::Fill(), "", kBand, L::Band);
    return band;
}

// A group of a band's line, laid out in its own box.
GameObject& AddGroup(Scene& scene, GameObject& band, const std::string& name, const UiRect& rect) {
    GameObject& group = scene.CreateObject(name);
    group.SetParent(&band);
    group.AddComponent<UiBox>().rect = rect;
    return group;
}

LevelThumbnail MakeThumbnailPainter() {
    LevelThumbnail painter;
    painter.maxX = SceneValues::kMaxX;
    painter.maxY = SceneValues::kMaxY;
    return painter;
}

// One level's button: the level's picture, its number, its best stars and a lock while closed.
Template MakeLevelButton() {
    return MakeTemplate("LevelButton", [painter = MakeThumbnailPainter()](GameObject& o) {
        Scene& scene = o.GetScene();
        // A thumb's clearance from the next tile of the grid's cell.
        const UiRect face = W::Centred(0, 0, 8.75f * kUnit, 9.75f * kUnit);
        Image& plate = o.AddComponent<Image>();
        plate.rect = face;
        plate.layer = L::Tile;
        plate.sprite = "panel";
        plate.color = P::kTile;
        Button& press = o.AddComponent<Button>();
        press.rect = face;
        press.layer = L::Tile;
        LevelButton& button = o.AddComponent<LevelButton>();
        button.thumbnail = painter;
        button.refusedClip = SoundBank::Shared().wallHit;
        button.ThumbImg = &W::Add<Image>(
            scene, &o, "Thumb", W::Centred(0, 1.75f * kUnit, 7.5f * kUnit, 5.5f * kUnit), L::TileContent);
        button.LockImg = &W::AddImage(scene, &o, "Lock", W::Centred(0, kUnit / 2, 5 * kUnit, 5 * kUnit),
                                      "lock", kLock, L::TileContent);
        button.LevelText = &W::AddLabel(scene, &o, "Number",
                                        W::Centred(-2.25f * kUnit, -3.25f * kUnit, 4 * kUnit, 3 * kUnit), "",
                                        24, L::TileContent);
        // Two-digit numbers on the left half, the three stars on the right, inside the plate.
        for (size_t i = 0; i < button.StarImgs.size(); ++i) {
            const float x = kUnit * (0.5f + 1.5f * static_cast<float>(i));
            button.StarImgs[i] = &W::AddImage(scene, &o, "Star" + std::to_string(i + 1),
                                              W::Centred(x, -3.25f * kUnit, 1.5f * kUnit, 1.5f * kUnit),
                                              "star", P::kGold, L::TileContent);
        }
    });
}

// The tiles, on a canvas that keeps them big enough for a thumb on a small window, between the bands.
LevelGrid& BuildGrid(Scene& scene, GameObject& header, GameObject& footer) {
    GameObject& root = scene.CreateObject("Levels");
    UiBox& box = root.AddComponent<UiBox>();
    box.rect = W::Fill();
    box.touchSized = true;
    LevelGrid& grid = root.AddComponent<LevelGrid>();
    grid.header = &header;
    grid.footer = &footer;
    grid.margin = kUnit;
    return grid;
}

// The backdrop under everything.
void BuildBackdrop(Scene& scene) {
    W::AddImage(scene, nullptr, "Backdrop", W::Fill(), "", kBackdrop, L::Backdrop);
}

// A new level in the editor, between the title and the scores; on a narrow window it takes a line of
// its own.
void BuildCreate(Scene& scene, GameObject& band) {
    constexpr float kWidth = 20 * kUnit;
    GameObject& group = AddGroup(scene, band, "HeaderCreate", OnLine(0.5f, 0, kWidth, kIconButton));
    Button& create = W::AddTextButton(scene, &group, "CreateButton", W::Fill(), "Create", "EditorCreate",
                                      L::BandContent, W::kButtonTextSize, kCaptionPadding);
    create.onClick.push_back([] { EditorSession::Edit(EditorBoard(), ""); });
}

// The switches and the title at the left, the screen's buttons at the right: over the grid, opaque, so
// they cover a row half scrolled out.
GameObject& BuildHeader(Scene& scene, LevelManager& manager, OptionsUI& options) {
    GameObject& band = AddBand(scene, "Header", 1);
    const float step = kIconButton + kThumbGap;
    const float titleX = 2 * step + 1.5f * kUnit;
    const float titleWidth = 40 * kUnit;  // the smallest phone holds the switches and the title
    GameObject& left =
        AddGroup(scene, band, "HeaderLeft", OnLine(0, 2.5f * kUnit, titleX + titleWidth, kIconButton));
    Toggle& sound = W::AddIconToggle(scene, &left, "SoundToggle", OnLine(0, 0, kIconButton, kIconButton),
                                     "sound", L::BandContent);
    sound.Object().AddComponent<SoundToggle>().Bind(sound);
    Toggle& music = W::AddIconToggle(scene, &left, "MusicToggle", OnLine(0, step, kIconButton, kIconButton),
                                     "music", L::BandContent);
    music.Object().AddComponent<MusicToggle>().Bind(music);
    Text& title = W::AddLabel(scene, &left, "Title", OnLine(0, titleX, titleWidth, kIconButton),
                              "Select a level", 32, L::BandContent, "SelectLevelTitle");
    title.align = Text::Align::Left;

    const float groupWidth = 2 * kIconButton + kOptionsWidth + 2 * kThumbGap;
    GameObject& right = AddGroup(scene, band, "HeaderRight", OnLine(1, -3 * kUnit, groupWidth, kIconButton));
    Button& quit = W::AddIconButton(scene, &right, "QuitButton", OnLine(1, 0, kIconButton, kIconButton),
                                    "close", L::BandContent);
    quit.onClick.push_back([m = Ref<LevelManager>(&manager)] {
        if (m) {
            m->QuitApp();
        }
    });
    const AppServices* app = scene.GetEngine().GetApp();
    quit.Object().SetActive(!app || app->CanQuit());
    Button& settings =
        W::AddTextButton(scene, &right, "OptionsButton", OnLine(1, -step, kOptionsWidth, kIconButton),
                         "Options", "OptionsTitle", L::BandContent, W::kButtonTextSize, kCaptionPadding);
    settings.onClick.push_back([o = Ref<OptionsUI>(&options)] {
        if (o) {
            o->SetOpen(true);
        }
    });
    Button& scores = W::AddIconButton(scene, &right, "ScoresButton",
                                      OnLine(1, -step - kOptionsWidth - kThumbGap, kIconButton, kIconButton),
                                      "star", L::BandContent);
    scores.onClick.push_back([m = Ref<LevelManager>(&manager)] {
        if (m) {
            m->ShowScores();
        }
    });
    BuildCreate(scene, band);
    return band;
}

// The player's own levels, at the footer's left where the demo's caption shows while a demo plays.
void BuildMyLevelsButton(Scene& scene, GameObject& footer) {
    constexpr float kWidth = 28 * kUnit;
    GameObject& group = AddGroup(scene, footer, "FooterMine", OnLine(0, 3 * kUnit, kWidth, kIconButton));
    Button& mine = W::AddTextButton(scene, &group, "MyLevelsButton", W::Fill(), "My levels", "MyLevelsTitle",
                                    L::BandContent, W::kButtonTextSize, kCaptionPadding);
    mine.onClick.push_back([&scene] { MyLevelsPanel::OpenIn(scene); });
}

// What tells a passer-by watching the demo how to get the screen back, at the footer's left, inside the
// smallest phone.
void BuildDemoCaption(Scene& scene, GameObject& footer) {
    GameObject& root = AddGroup(scene, footer, kDemoCaption, OnLine(0, 3 * kUnit, 62 * kUnit, 5 * kUnit));
    W::AddImage(scene, &root, "DemoCaptionIcon", OnLine(0, 0, 4 * kUnit, 4 * kUnit), "play", P::kGold,
                L::BandContent);
    Text& caption = W::AddLabel(scene, &root, "DemoCaptionText", OnLine(0, 6 * kUnit, 56 * kUnit, 5 * kUnit),
                                "Demo – press any key", 24, L::BandContent, "DemoCaption");
    caption.align = Text::Align::Left;
    root.SetActive(false);
    // A tap that stops the demo must press nothing under it, on a host that cannot hold it back.
    W::AddPressCatcher(scene, nullptr, kDemoPressCatcher, W::Fill(), L::Fade - 1).Object().SetActive(false);
}

// The rewarded unlock at the right, and the status line of the ad it waits for in the developer overlay.
GameObject& BuildFooter(Scene& scene, LevelManager& manager) {
    GameObject& band = AddBand(scene, "Footer", 0);
    BuildDemoCaption(scene, band);
    const LevelManager::Caption& caption = LevelManager::kUnlockCaption;
    const float unlockWidth = 60 * kUnit;  // inside the smallest phone's canvas
    GameObject& slot = AddGroup(scene, band, "UnlockSlot", OnLine(1, -3 * kUnit, unlockWidth, 8 * kUnit));
    Button& unlock = W::AddTextButton(scene, &slot, "UnlockByAdButton", W::Fill(), caption.english,
                                      caption.key, L::BandContent, 26, kCaptionPadding);
    unlock.onClick.push_back([&scene] {
        if (AdmobManager* ads = AdmobManager::Find(scene); ads && ads->IsAdmobRewardReady) {
            ads->ShowRewardedAd();
        }
    });
    manager.UnlockButton = &unlock.Object();
    manager.unlockCaption = scene.Find("UnlockByAdButtonLabel")->GetComponent<Text>();
    Text& status = W::AddLabel(scene, &DeveloperOverlay::Build(scene), "RewardStatus",
                               {{0, 0}, {0, 0.5f}, {3 * kUnit, kBandHeight / 2}, {46 * kUnit, 4 * kUnit}}, "",
                               22, L::BandContent);
    status.color = P::kCaption;
    status.align = Text::Align::Left;
    manager.intText = &status;
    return band;
}

// The options card's lines: a control and a thumb's clearance to the next line; two rows side by side
// where the card is wide, each on its own line where it is narrow.
constexpr float kOptionsLine = 10.5f * kUnit;
constexpr float kOptionsRow = 53 * kUnit;

// A line of its own across the card.
UiRect WholeLine() {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, kOptionsLine}, {1, 0}};
}

// A captioned row: the caption at the left, wrapping, and its control at the right.
GameObject& AddRow(Scene& scene, GameObject& card, const std::string& name, const char* caption,
                   float control) {
    GameObject& row = AddGroup(scene, card, name + "Row", W::Centred(0, 0, kOptionsRow, kOptionsLine));
    const float width = kOptionsRow - control - 3 * kThumbGap;
    Text& label = W::AddLabel(scene, &row, name + "Caption", OnLine(0, kThumbGap, width, kOptionsLine),
                              caption, 28, L::OptionsContent, name + "Caption");
    label.align = Text::Align::Left;
    return row;
}

// A pill of the card on a slot of its own.
Button& AddCardButton(Scene& scene, GameObject& card, const std::string& name, float width,
                      const std::string& caption, const std::string& key, float size) {
    GameObject& slot = AddGroup(scene, card, name + "Slot", W::Centred(0, 0, width, kIconButton));
    return W::AddTextButton(scene, &slot, name, W::Fill(), caption, key, L::OptionsContent, size,
                            kCaptionPadding);
}

// One button a language, each captioned in its own language and named for `sim` by the sheets' name.
void BuildLanguageRow(Scene& scene, GameObject& card, OptionsUI& options) {
    GameObject& line = AddGroup(scene, card, "LanguageLine", WholeLine());
    W::AddLabel(scene, &line, "LanguageCaption", W::Fill(), "Language", 28, L::OptionsContent,
                "LanguageCaption");
    for (const LanguageChoice::Language& language : LanguageChoice::All()) {
        const std::string name = std::string("LanguageButton_") + language.name;
        Button& button = AddCardButton(scene, card, name, 16 * kUnit, language.nativeName, {}, 20);
        options.BindLanguage(button, *scene.Find(name + "Label")->GetComponent<Text>(), language.name);
    }
}

struct Switch {
    std::string name;  // of the caption and the toggle, and the caption's sheet key
    const char* caption;
    const char* key;
    int fallback;
};

// A captioned switch of a preference.
void BuildSwitch(Scene& scene, GameObject& card, OptionsUI& options, const Switch& s) {
    constexpr float kWidth = 12 * kUnit;
    GameObject& row = AddRow(scene, card, s.name, s.caption, kWidth);
    Toggle& toggle = W::Add<Toggle>(scene, &row, s.name + "Toggle",
                                    OnLine(1, -kThumbGap, kWidth, kIconButton), L::OptionsContent);
    options.BindPreference(toggle, s.key, s.fallback);
}

// A captioned slider of the music's or the effects' volume.
void BuildVolume(Scene& scene, GameObject& card, const std::string& name, const char* caption,
                 VolumeSlider::Bus bus) {
    constexpr float kWidth = 20 * kUnit;
    GameObject& row = AddRow(scene, card, name, caption, kWidth);
    Slider& slider = W::Add<Slider>(scene, &row, name + "Slider", OnLine(1, -kThumbGap, kWidth, kIconButton),
                                    L::OptionsContent);
    slider.Object().AddComponent<VolumeSlider>().Bind(slider, bus);
}

// The card follows the window's width, its lines packed as they fit: one column where the window is high
// enough, two rows side by side where it is not.
GameObject& BuildOptionsCard(Scene& scene, GameObject& root) {
    GameObject& buttons = scene.CreateObject("OptionsButtons");
    buttons.SetParent(&root);
    UiFlow& card = buttons.AddComponent<UiFlow>();
    card.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-2 * kThumbGap, 0}, {1, 0}};
    card.maxWidth = 2 * kOptionsRow + 3 * kThumbGap;
    card.slimWidth = 94 * kUnit;  // every language on one line, clear of the plate's edge
    card.lineHeight = kOptionsLine;
    card.gap = kThumbGap;
    card.packed = true;
    card.touchSized = true;
    card.shrinkToFit = true;
    W::AddPlate(scene, &buttons, "OptionsPlate", W::Fill(0, -2 * kUnit), L::Options);
    GameObject& title = AddGroup(scene, buttons, "OptionsTitleLine", WholeLine());
    W::AddLabel(scene, &title, "OptionsTitle", W::Fill(), "Options", 40, L::OptionsContent, "OptionsTitle");
    return buttons;
}

OptionsUI& BuildOptions(Scene& scene, UiFocus& focus) {
    GameObject& root = scene.CreateObject("Options");
    OptionsUI& options = root.AddComponent<OptionsUI>();
    // The plate and title go with the buttons: the help page takes the whole screen in their place. Their
    // box keeps them big enough for a thumb on a small window, as far as it fits.
    GameObject& card = BuildOptionsCard(scene, root);
    BuildSwitch(scene, card, options, {"CameraFollow", "Camera follows the cutter", Camera::kFollowKey, 0});
    BuildSwitch(scene, card, options, {"CameraSway", "Camera sway", Camera::kSwayKey, 1});
    BuildVolume(scene, card, "MusicVolume", "Music volume", VolumeSlider::Bus::Music);
    BuildVolume(scene, card, "EffectsVolume", "Effects volume", VolumeSlider::Bus::Effects);
    BuildLanguageRow(scene, card, options);
    constexpr float kPill = 40 * kUnit;
    Button& help =
        AddCardButton(scene, card, "ShowHelpButton", kPill, "How to play", "HowToPlay", W::kButtonTextSize);
    help.onClick.push_back([o = Ref<OptionsUI>(&options)] {
        if (o) {
            o->ShowHelp();
        }
    });
    Button& close =
        AddCardButton(scene, card, "CloseOptionsButton", kPill, "Back", "BackButton", W::kButtonTextSize);
    close.onClick.push_back([o = Ref<OptionsUI>(&options)] {
        if (o) {
            o->SetOpen(false);
        }
    });
    options.ButtonsContainer = &card;

    const BoardPanels::HelpPage page =
        BoardPanels::BuildHelpPage(scene, {"OptionsHelp", L::OptionsHelp, "CloseOptionsHelpButton",
                                           "arrowLeft", "BackButton", "Back", [o = Ref<OptionsUI>(&options)] {
                                               if (o) {
                                                   o->CloseHelp();
                                               }
                                           }});
    options.HelpContainer = page.root;
    focus.panels.push_back(page.FocusPanel());
    focus.panels.push_back({&root, &close, {}});
    options.CloseHelp();
    root.SetActive(false);
    return options;
}

SceneFader& BuildFader(Scene& scene) {
    GameObject& root = scene.CreateObject("SceneFader");
    SceneFader& fader = root.AddComponent<SceneFader>();
    Image& cover = W::AddImage(scene, &root, "FadeImage", W::Fill(), "", {0, 0, 0, 1}, L::Fade);
    fader.Img = &cover;
    return fader;
}
}  // namespace

void LevelSelectScene::ShowDemoBehind(Scene& scene, bool shown) {
    SetAlpha(scene, "Backdrop", shown ? kBackdropSeeThrough : kBackdrop.a);
    SetAlpha(scene, "HeaderBand", shown ? kBandSeeThrough : kBand.a);
    SetAlpha(scene, "FooterBand", shown ? kBandSeeThrough : kBand.a);
    for (GameObject* button : scene.FindAllWithTag("LevBtnTag")) {
        if (Image* plate = button->GetComponent<Image>()) {
            plate->color.a = shown ? kTileSeeThrough : P::kTile.a;
        }
        const LevelButton* level = button->GetComponent<LevelButton>();
        if (Image* thumb = level ? level->ThumbImg.Get() : nullptr) {
            thumb->color.a = shown ? kThumbSeeThrough : 1;
        }
    }
    for (const char* name : {kDemoCaption, kDemoPressCatcher}) {
        if (GameObject* object = scene.Find(name)) {
            object->SetActive(shown);
        }
    }
    for (const char* name : {"RewardStatus", "FooterMine"}) {  // the caption takes the footer's left
        if (GameObject* object = scene.Find(name)) {
            object->SetActive(!shown);
        }
    }
}

void LevelSelectScene::Build(Scene& scene) {
    scene.CreateObject("Localization").AddComponent<Localization>();
    AdLayer::Build(scene);
    SceneSound::AddEffects(scene);
    SceneSound::AddMusic(scene);

    BuildBackdrop(scene);
    UiFocus& focus = scene.CreateObject("UiFocus").AddComponent<UiFocus>();
    OptionsUI& options = BuildOptions(scene, focus);
    GameObject& root = scene.CreateObject("LevelManager");
    LevelManager& manager = root.AddComponent<LevelManager>();
    manager.LevButton = MakeLevelButton();
    manager.sceneFader = &BuildFader(scene);
    GameObject& header = BuildHeader(scene, manager, options);
    GameObject& footer = BuildFooter(scene, manager);
    BuildMyLevelsButton(scene, footer);
    LevelGrid& grid = BuildGrid(scene, header, footer);
    // On a low window its card reaches over the bands, so their buttons go with the grid.
    options.covered = {&grid.Object(), &header, &footer};
    manager.Parent = &grid.Object();
    ServiceObjects::Add(scene);
    scene.CreateObject("NotificationExample").AddComponent<NotificationExample>();
    ScoresScreen::Build(scene, focus).covered = &grid.Object();
    MyLevelsScreen::Build(scene, focus).covered = &grid.Object();
    ReminderScreen::Build(scene, header, focus);
    UiFocus::Panel screen{{}, {}, {}};  // the screen itself, under its two
    screen.entry = [g = Ref<LevelGrid>(&grid)] { return g ? g->FocusedButton() : nullptr; };
    focus.panels.push_back(std::move(screen));
    SharedLevelPanel::Build(scene, focus, kName);
    AdLayer::AddToFocus(scene, focus);
    MyLevelsPanel::OpenIfBack(scene);
}
