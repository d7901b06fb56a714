#include "scenes/LevelSelectScene.h"

#include <string>

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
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
constexpr float kHalfHeight = UiLayout::kReferenceHeight / 2;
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

void SetAlpha(const Scene& scene, const std::string& name, float alpha) {
    if (const GameObject* object = scene.Find(name)) {
        if (Image* image = object->GetComponent<Image>()) {
            image->color.a = alpha;
        }
    }
}

UiRect Top(float anchorX, float pivotX, float x, float w, float h) {
    return {{anchorX, 1}, {pivotX, 0.5f}, {x, -kBandHeight / 2}, {w, h}};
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

LevelGrid& BuildGrid(Scene& scene) {
    GameObject& root = scene.CreateObject("Levels");
    LevelGrid& grid = root.AddComponent<LevelGrid>();
    grid.viewTop = kHalfHeight - kBandHeight - kUnit;
    grid.viewBottom = -kHalfHeight + kBandHeight + kUnit;
    return grid;
}

// Backdrop and the opaque bands above and below the grid, which cover a row half scrolled out.
void BuildFrame(Scene& scene) {
    W::AddImage(scene, nullptr, "Backdrop", W::Fill(), "", kBackdrop, L::Backdrop);
    W::AddImage(scene, nullptr, "HeaderBand", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {0, kBandHeight}, {1, 0}}, "",
                kBand, L::Band);
    W::AddImage(scene, nullptr, "FooterBand", {{0.5f, 0}, {0.5f, 0}, {0, 0}, {0, kBandHeight}, {1, 0}}, "",
                kBand, L::Band);
    // Left, after the switches, so the header holds together in a 4:3 window.
    Text& title = W::AddLabel(scene, nullptr, "Title", Top(0, 0, 25 * kUnit, 47 * kUnit, kIconButton),
                              "Select a level", 36, L::BandContent, "SelectLevelTitle");
    title.align = Text::Align::Left;
}

void BuildHeader(Scene& scene, LevelManager& manager, OptionsUI& options) {
    const float step = kIconButton + 2 * kUnit;
    const float left = 3 * kUnit;
    Toggle& sound = W::AddIconToggle(scene, nullptr, "SoundToggle", Top(0, 0, left, kIconButton, kIconButton),
                                     "sound", L::BandContent);
    sound.Object().AddComponent<SoundToggle>().Bind(sound);
    Toggle& music =
        W::AddIconToggle(scene, nullptr, "MusicToggle", Top(0, 0, left + step, kIconButton, kIconButton),
                         "music", L::BandContent);
    music.Object().AddComponent<MusicToggle>().Bind(music);

    const float right = -3 * kUnit;
    Button& quit = W::AddIconButton(scene, nullptr, "QuitButton", Top(1, 1, right, kIconButton, kIconButton),
                                    "close", L::BandContent);
    quit.onClick.push_back([m = Ref<LevelManager>(&manager)] {
        if (m) {
            m->QuitApp();
        }
    });
    Button& settings =
        W::AddTextButton(scene, nullptr, "OptionsButton", Top(1, 1, right - step, kOptionsWidth, 7 * kUnit),
                         "Options", "OptionsTitle", L::BandContent, W::kButtonTextSize, kCaptionPadding);
    settings.onClick.push_back([o = Ref<OptionsUI>(&options)] {
        if (o) {
            o->SetOpen(true);
        }
    });
    Button& scores =
        W::AddIconButton(scene, nullptr, "ScoresButton",
                         Top(1, 1, right - step - kOptionsWidth - 2 * kUnit, kIconButton, kIconButton),
                         "star", L::BandContent);
    scores.onClick.push_back([m = Ref<LevelManager>(&manager)] {
        if (m) {
            m->ShowScores();
        }
    });
}

// The rewarded unlock, and the status line of the ad it waits for in the developer overlay.
void BuildFooter(Scene& scene, LevelManager& manager) {
    const LevelManager::Caption& caption = LevelManager::kUnlockCaption;
    Button& unlock =
        W::AddTextButton(scene, nullptr, "UnlockByAdButton",
                         {{1, 0}, {1, 0.5f}, {-3 * kUnit, kBandHeight / 2}, {64 * kUnit, 8 * kUnit}},
                         caption.english, caption.key, L::BandContent, 26, kCaptionPadding);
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
}

// What tells a passer-by watching the demo how to get the screen back; in the status line's place.
void BuildDemoCaption(Scene& scene) {
    GameObject& root = scene.CreateObject(kDemoCaption);
    W::AddImage(scene, &root, "DemoCaptionIcon",
                {{0, 0}, {0, 0.5f}, {3 * kUnit, kBandHeight / 2}, {4 * kUnit, 4 * kUnit}}, "play", P::kGold,
                L::BandContent);
    Text& caption = W::AddLabel(scene, &root, "DemoCaptionText",
                                {{0, 0}, {0, 0.5f}, {9 * kUnit, kBandHeight / 2}, {60 * kUnit, 5 * kUnit}},
                                "Demo – press any key", 26, L::BandContent, "DemoCaption");
    caption.align = Text::Align::Left;
    // A tap that stops the demo must press nothing under it, on a host that cannot hold it back.
    W::AddPressCatcher(scene, &root, "DemoPressCatcher", W::Fill(), L::Fade - 1);
    root.SetActive(false);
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
            W::Add<Button>(scene, &parent, name, W::Centred(x, y, width, 6 * kUnit), L::OptionsContent);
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
                                    W::Centred(25 * kUnit, y, 10 * kUnit, 5 * kUnit), L::OptionsContent);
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
                                    W::Centred(20 * kUnit, y, 20 * kUnit, 4 * kUnit), L::OptionsContent);
    slider.Object().AddComponent<VolumeSlider>().Bind(slider, bus);
}

OptionsUI& BuildOptions(Scene& scene, UiFocus& focus) {
    GameObject& root = scene.CreateObject("Options");
    OptionsUI& options = root.AddComponent<OptionsUI>();
    // The plate and title go with the buttons: the help page takes the whole screen in their place.
    GameObject& buttons = scene.CreateObject("OptionsButtons");
    buttons.SetParent(&root);
    W::AddPlate(scene, &buttons, "OptionsPlate", W::Centred(0, 0, 90 * kUnit, 78 * kUnit), L::Options);
    W::AddLabel(scene, &buttons, "OptionsTitle", W::Centred(0, 34 * kUnit, 76 * kUnit, 6 * kUnit), "Options",
                40, L::OptionsContent, "OptionsTitle");
    BuildSwitch(scene, buttons, options, {"CameraFollow", "Camera follows the cutter", Camera::kFollowKey, 0},
                25 * kUnit);
    BuildSwitch(scene, buttons, options, {"CameraSway", "Camera sway", Camera::kSwayKey, 1}, 17 * kUnit);
    BuildVolume(scene, buttons, "MusicVolume", "Music volume", VolumeSlider::Bus::Music, 9 * kUnit);
    BuildVolume(scene, buttons, "EffectsVolume", "Effects volume", VolumeSlider::Bus::Effects, 1 * kUnit);
    BuildLanguageRow(scene, buttons, options, -14 * kUnit);
    Button& help = W::AddTextButton(scene, &buttons, "ShowHelpButton",
                                    W::Centred(0, -23 * kUnit, 44 * kUnit, 7 * kUnit), "How to play",
                                    "HowToPlay", L::OptionsContent, W::kButtonTextSize, kCaptionPadding);
    help.onClick.push_back([o = Ref<OptionsUI>(&options)] {
        if (o) {
            o->ShowHelp();
        }
    });
    Button& close = W::AddTextButton(scene, &buttons, "CloseOptionsButton",
                                     W::Centred(0, -32 * kUnit, 44 * kUnit, 7 * kUnit), "Back", "BackButton",
                                     L::OptionsContent, W::kButtonTextSize, kCaptionPadding);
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
    focus.panels.push_back({page.root, page.close, page.close});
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
    if (GameObject* caption = scene.Find(kDemoCaption)) {
        caption->SetActive(shown);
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

    BuildFrame(scene);
    LevelGrid& grid = BuildGrid(scene);
    UiFocus& focus = scene.CreateObject("UiFocus").AddComponent<UiFocus>();
    OptionsUI& options = BuildOptions(scene, focus);
    options.covered = &grid.Object();
    GameObject& root = scene.CreateObject("LevelManager");
    LevelManager& manager = root.AddComponent<LevelManager>();
    manager.LevButton = MakeLevelButton();
    manager.Parent = &grid.Object();
    manager.sceneFader = &BuildFader(scene);
    BuildHeader(scene, manager, options);
    BuildFooter(scene, manager);
    BuildDemoCaption(scene);
    ServiceObjects::Add(scene);
    scene.CreateObject("NotificationExample").AddComponent<NotificationExample>();
    ScoresScreen::Build(scene, focus).covered = &grid.Object();
    ReminderScreen::Build(scene, kBandHeight + kUnit, focus);
    UiFocus::Panel screen{{}, {}, {}};  // the screen itself, under its two
    screen.entry = [g = Ref<LevelGrid>(&grid)] { return g ? g->FocusedButton() : nullptr; };
    focus.panels.push_back(std::move(screen));
    AdLayer::AddToFocus(scene, focus);
}
