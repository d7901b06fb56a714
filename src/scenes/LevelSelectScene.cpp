#include "scenes/LevelSelectScene.h"

#include <string>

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
#include "scenes/ReminderScreen.h"
#include "scenes/SceneSound.h"
#include "scenes/SceneValues.h"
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
        const UiRect face = W::Centred(0, 0, 10 * kUnit, 11 * kUnit);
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
        button.ThumbImg = &W::Add<Image>(scene, &o, "Thumb", W::Centred(0, 2 * kUnit, 8 * kUnit, 6 * kUnit),
                                         L::TileContent);
        button.LockImg = &W::AddImage(scene, &o, "Lock", W::Centred(0, kUnit / 2, 5 * kUnit, 5 * kUnit),
                                      "lock", kLock, L::TileContent);
        button.LevelText = &W::AddLabel(scene, &o, "Number",
                                        W::Centred(-2.5f * kUnit, -3.5f * kUnit, 4.5f * kUnit, 3 * kUnit), "",
                                        24, L::TileContent);
        // Two-digit numbers on the left half, the three stars on the right, inside the plate.
        for (size_t i = 0; i < button.StarImgs.size(); ++i) {
            const float x = kUnit * (0.75f + 1.5f * static_cast<float>(i));
            button.StarImgs[i] = &W::AddImage(scene, &o, "Star" + std::to_string(i + 1),
                                              W::Centred(x, -3.5f * kUnit, 1.5f * kUnit, 1.5f * kUnit),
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

// The switches and the title at the left, the screen's buttons at the right: over the grid, opaque, so
// they cover a row half scrolled out.
GameObject& BuildHeader(Scene& scene, LevelManager& manager, OptionsUI& options) {
    GameObject& band = AddBand(scene, "Header", 1);
    const float step = kIconButton + 2 * kUnit;
    const float titleX = 2 * step + 2 * kUnit;
    const float titleWidth = 40 * kUnit;  // the smallest phone holds the switches and the title
    GameObject& left =
        AddGroup(scene, band, "HeaderLeft", OnLine(0, 3 * kUnit, titleX + titleWidth, kIconButton));
    Toggle& sound = W::AddIconToggle(scene, &left, "SoundToggle", OnLine(0, 0, kIconButton, kIconButton),
                                     "sound", L::BandContent);
    sound.Object().AddComponent<SoundToggle>().Bind(sound);
    Toggle& music = W::AddIconToggle(scene, &left, "MusicToggle", OnLine(0, step, kIconButton, kIconButton),
                                     "music", L::BandContent);
    music.Object().AddComponent<MusicToggle>().Bind(music);
    Text& title = W::AddLabel(scene, &left, "Title", OnLine(0, titleX, titleWidth, kIconButton),
                              "Select a level", 32, L::BandContent, "SelectLevelTitle");
    title.align = Text::Align::Left;

    const float groupWidth = 2 * kIconButton + kOptionsWidth + 2 * (2 * kUnit);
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
                                      OnLine(1, -step - kOptionsWidth - 2 * kUnit, kIconButton, kIconButton),
                                      "star", L::BandContent);
    scores.onClick.push_back([m = Ref<LevelManager>(&manager)] {
        if (m) {
            m->ShowScores();
        }
    });
    return band;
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

// One button a language, each captioned in its own language and named for `sim` by the sheets' name.
void BuildLanguageRow(Scene& scene, GameObject& parent, OptionsUI& options, float y) {
    W::AddLabel(scene, &parent, "LanguageCaption", W::Centred(0, y + 7 * kUnit, 60 * kUnit, 5 * kUnit),
                "Language", 28, L::OptionsContent, "LanguageCaption");
    const auto& languages = LanguageChoice::All();
    const float width = 16 * kUnit;
    const float step = width + kUnit;
    float x = -step * static_cast<float>(languages.size() - 1) / 2;
    for (const LanguageChoice::Language& language : languages) {
        const std::string name = std::string("LanguageButton_") + language.name;
        Button& button =
            W::Add<Button>(scene, &parent, name, W::Centred(x, y, width, kIconButton), L::OptionsContent);
        Text& caption = W::AddLabel(scene, &button.Object(), name + "Label", W::Fill(kCaptionPadding),
                                    language.nativeName, 20, L::OptionsContent + 1);
        options.BindLanguage(button, caption, language.name);
        x += step;
    }
}

struct Switch {
    std::string name;  // of the caption and the toggle, and the caption's sheet key
    const char* caption;
    const char* key;
    int fallback;
};

// A captioned switch of a preference.
void BuildSwitch(Scene& scene, GameObject& parent, OptionsUI& options, const Switch& s, float y) {
    Text& caption =
        W::AddLabel(scene, &parent, s.name + "Caption", W::Centred(-12 * kUnit, y, 50 * kUnit, 6 * kUnit),
                    s.caption, 28, L::OptionsContent, s.name + "Caption");
    caption.align = Text::Align::Left;
    Toggle& toggle = W::Add<Toggle>(scene, &parent, s.name + "Toggle",
                                    W::Centred(25 * kUnit, y, 12 * kUnit, kIconButton), L::OptionsContent);
    options.BindPreference(toggle, s.key, s.fallback);
}

// A captioned slider of the music's or the effects' volume.
void BuildVolume(Scene& scene, GameObject& parent, const std::string& name, const char* caption,
                 VolumeSlider::Bus bus, float y) {
    Text& label =
        W::AddLabel(scene, &parent, name + "Caption", W::Centred(-14 * kUnit, y, 46 * kUnit, 6 * kUnit),
                    caption, 28, L::OptionsContent, name + "Caption");
    label.align = Text::Align::Left;
    Slider& slider = W::Add<Slider>(scene, &parent, name + "Slider",
                                    W::Centred(20 * kUnit, y, 20 * kUnit, kIconButton), L::OptionsContent);
    slider.Object().AddComponent<VolumeSlider>().Bind(slider, bus);
}

OptionsUI& BuildOptions(Scene& scene, UiFocus& focus) {
    GameObject& root = scene.CreateObject("Options");
    OptionsUI& options = root.AddComponent<OptionsUI>();
    // The plate and title go with the buttons: the help page takes the whole screen in their place. Their
    // box keeps them big enough for a thumb on a small window, as far as it fits.
    GameObject& buttons = scene.CreateObject("OptionsButtons");
    buttons.SetParent(&root);
    UiBox& card = buttons.AddComponent<UiBox>();
    card.rect = W::Centred(0, 0, 90 * kUnit, 65 * kUnit);
    card.touchSized = true;
    card.shrinkToFit = true;
    W::AddPlate(scene, &buttons, "OptionsPlate", W::Centred(0, 0, 90 * kUnit, 65 * kUnit), L::Options);
    W::AddLabel(scene, &buttons, "OptionsTitle", W::Centred(0, 28.5f * kUnit, 76 * kUnit, 6 * kUnit), "Options",
                40, L::OptionsContent, "OptionsTitle");
    BuildSwitch(scene, buttons, options, {"CameraFollow", "Camera follows the cutter", Camera::kFollowKey, 0},
                20.5f * kUnit);
    BuildSwitch(scene, buttons, options, {"CameraSway", "Camera sway", Camera::kSwayKey, 1}, 12 * kUnit);
    BuildVolume(scene, buttons, "MusicVolume", "Music volume", VolumeSlider::Bus::Music, 3.5f * kUnit);
    BuildVolume(scene, buttons, "EffectsVolume", "Effects volume", VolumeSlider::Bus::Effects, -5 * kUnit);
    BuildLanguageRow(scene, buttons, options, -18.5f * kUnit);
    Button& help = W::AddTextButton(scene, &buttons, "ShowHelpButton",
                                    W::Centred(-21 * kUnit, -27.5f * kUnit, 40 * kUnit, kIconButton), "How to play",
                                    "HowToPlay", L::OptionsContent, W::kButtonTextSize, kCaptionPadding);
    help.onClick.push_back([o = Ref<OptionsUI>(&options)] {
        if (o) {
            o->ShowHelp();
        }
    });
    Button& close = W::AddTextButton(scene, &buttons, "CloseOptionsButton",
                                     W::Centred(21 * kUnit, -27.5f * kUnit, 40 * kUnit, kIconButton), "Back",
                                     "BackButton", L::OptionsContent, W::kButtonTextSize, kCaptionPadding);
    close.onClick.push_back([o = Ref<OptionsUI>(&options)] {
        if (o) {
            o->SetOpen(false);
        }
    });
    options.ButtonsContainer = &buttons;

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
    if (GameObject* status = scene.Find("RewardStatus")) {
        status->SetActive(!shown);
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
    LevelGrid& grid = BuildGrid(scene, header, footer);
    options.covered = &grid.Object();
    manager.Parent = &grid.Object();
    ServiceObjects::Add(scene);
    scene.CreateObject("NotificationExample").AddComponent<NotificationExample>();
    ScoresScreen::Build(scene, focus).covered = &grid.Object();
    ReminderScreen::Build(scene, kBandHeight + kUnit, focus);
    UiFocus::Panel screen{{}, {}, {}};  // the screen itself, under its two
    screen.entry = [g = Ref<LevelGrid>(&grid)] { return g ? g->FocusedButton() : nullptr; };
    focus.panels.push_back(std::move(screen));
    AdLayer::AddToFocus(scene, focus);
}
