#include "scenes/LevelSelectScene.h"

#include <string>

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UiLayout.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicToggle.h"
#include "presentation/SoundToggle.h"
#include "scenes/AdLayer.h"
#include "scenes/ReminderScreen.h"
#include "scenes/SceneSound.h"
#include "scenes/SceneValues.h"
#include "scenes/ScoresScreen.h"
#include "scenes/ServiceObjects.h"
#include "scenes/ThemeMaterials.h"
#include "services/AdmobManager.h"
#include "services/LanguageChoice.h"
#include "services/Localization.h"
#include "services/NotificationExample.h"
#include "ui/LevelButton.h"
#include "ui/LevelGrid.h"
#include "ui/LevelManager.h"
#include "ui/OptionsUI.h"
#include "ui/ScoresPanel.h"
#include "ui/SceneFader.h"

namespace {
constexpr float kUnit = 8;
constexpr float kBandHeight = 14 * kUnit;
constexpr float kIconButton = 8 * kUnit;
constexpr float kHalfHeight = UiLayout::kReferenceHeight / 2;
constexpr float kOptionsWidth = 24 * kUnit;
constexpr float kCaptionPadding = 3 * kUnit;  // a pill's caption keeps clear of its rounded ends

constexpr int kBackLayer = 0;
constexpr int kButtonLayer = 20;
constexpr int kButtonContentLayer = 21;
constexpr int kFocusLayer = 22;
constexpr int kBandLayer = 30;
constexpr int kBandContentLayer = 31;
constexpr int kOptionsLayer = 40;
constexpr int kOptionsContentLayer = 41;
constexpr int kFadeLayer = 100;

constexpr Color kBackdrop{0.09f, 0.14f, 0.24f, 1};
constexpr Color kBand{0.05f, 0.08f, 0.15f, 0.96f};
constexpr Color kPlate{0.05f, 0.08f, 0.15f, 0.92f};
constexpr Color kButtonFace{0.16f, 0.24f, 0.38f, 1};
constexpr Color kIconFace{0.0f, 0.45f, 0.70f, 1};
constexpr Color kText{0.98f, 0.98f, 0.96f, 1};
constexpr Color kCaption{0.72f, 0.80f, 0.92f, 1};
constexpr Color kFocus{0.98f, 0.80f, 0.24f, 1};
constexpr Color kLock{0.72f, 0.76f, 0.84f, 1};

UiRect Centred(float x, float y, float w, float h) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}};
}
UiRect Padded(UiRect rect) {
    rect.size.x -= kCaptionPadding;
    return rect;
}
UiRect Top(float anchorX, float pivotX, float x, float w, float h) {
    return {{anchorX, 1}, {pivotX, 0.5f}, {x, -kBandHeight / 2}, {w, h}};
}

template <class W>
W& AddWidget(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect, int layer) {
    GameObject& o = scene.CreateObject(name);
    o.SetParent(parent);
    W& widget = o.AddComponent<W>();
    widget.rect = rect;
    widget.layer = layer;
    return widget;
}

Image& AddImage(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                const char* sprite, const Color& color, int layer) {
    Image& image = AddWidget<Image>(scene, parent, name, rect, layer);
    image.sprite = sprite;
    image.color = color;
    return image;
}

Text& AddLabel(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
               const std::string& text, float size, int layer) {
    Text& label = AddWidget<Text>(scene, parent, name, rect, layer);
    label.text = text;
    label.fontSize = size;
    label.color = kText;
    return label;
}

// A label in the player's language; `english` shows if the sheets cannot be read.
Text& AddLocalLabel(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                    const char* key, const std::string& english, float size, int layer) {
    Text& label = AddLabel(scene, parent, name, rect, english, size, layer);
    label.localizationKey = key;
    return label;
}

// A round button with an icon drawn on its face.
Button& AddIconButton(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                      const char* icon, int layer) {
    Image& face = AddImage(scene, parent, name, rect, "circle", kIconFace, layer);
    Button& button = face.Object().AddComponent<Button>();
    button.rect = rect;
    button.layer = layer;
    UiRect inner = rect;
    inner.size = rect.size * 0.55f;
    AddImage(scene, &face.Object(), name + "Icon", inner, icon, kText, layer + 1);
    return button;
}

// A pill button with a caption; the renderer draws its face.
Button& AddTextButton(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                      const char* key, const std::string& caption, int layer, float size = 28) {
    Button& button = AddWidget<Button>(scene, parent, name, rect, layer);
    AddLocalLabel(scene, &button.Object(), name + "Label", Padded(rect), key, caption, size, layer + 1);
    return button;
}

Toggle& AddIconToggle(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                      const char* icon, int layer) {
    Image& face = AddImage(scene, parent, name, rect, icon, kText, layer);
    Toggle& toggle = face.Object().AddComponent<Toggle>();
    toggle.rect = rect;
    toggle.layer = layer;
    return toggle;
}

LevelThumbnail MakeThumbnailPainter() {
    LevelThumbnail painter;
    painter.maxX = SceneValues::kMaxX;
    painter.maxY = SceneValues::kMaxY;
    for (int remainder = 0; remainder < 3; ++remainder) {
        painter.ground[static_cast<size_t>(remainder)] =
            ThemeMaterials::ForScene(LevelManager::SceneForLevel(remainder)).up[0]->color;
    }
    // Ball, heavy ball, harvester, super ball, in the colour-blind-safe set.
    painter.enemies = {{{0.90f, 0.62f, 0.0f, 1},
                        {0.84f, 0.37f, 0.0f, 1},
                        {0.94f, 0.89f, 0.26f, 1},
                        {0.80f, 0.47f, 0.65f, 1}}};
    return painter;
}

// One level's button: the level's picture, its number, its best stars and a lock while closed.
Template MakeLevelButton() {
    return MakeTemplate("LevelButton", [painter = MakeThumbnailPainter()](GameObject& o) {
        Scene& scene = o.GetScene();
        const UiRect face = Centred(0, 0, 10 * kUnit, 11 * kUnit);
        Image& plate = o.AddComponent<Image>();
        plate.rect = face;
        plate.layer = kButtonLayer;
        plate.sprite = "panel";
        plate.color = kButtonFace;
        Button& press = o.AddComponent<Button>();
        press.rect = face;
        press.layer = kButtonLayer;
        LevelButton& button = o.AddComponent<LevelButton>();
        button.thumbnail = painter;
        button.ThumbImg = &AddWidget<Image>(scene, &o, "Thumb", Centred(0, 2 * kUnit, 8 * kUnit, 6 * kUnit),
                                            kButtonContentLayer);
        button.LockImg = &AddImage(scene, &o, "Lock", Centred(0, kUnit / 2, 5 * kUnit, 5 * kUnit), "lock",
                                   kLock, kButtonContentLayer);
        button.LevelText =
            &AddLabel(scene, &o, "Number", Centred(-2.5f * kUnit, -3.5f * kUnit, 4.5f * kUnit, 3 * kUnit), "",
                      24, kButtonContentLayer);
        // Two-digit numbers on the left half, the three stars on the right, inside the plate.
        for (size_t i = 0; i < button.StarImgs.size(); ++i) {
            const float x = kUnit * (0.75f + 1.5f * static_cast<float>(i));
            button.StarImgs[i] = &AddImage(scene, &o, "Star" + std::to_string(i + 1),
                                           Centred(x, -3.5f * kUnit, 1.5f * kUnit, 1.5f * kUnit), "star",
                                           kFocus, kButtonContentLayer);
        }
    });
}

LevelGrid& BuildGrid(Scene& scene) {
    GameObject& root = scene.CreateObject("Levels");
    LevelGrid& grid = root.AddComponent<LevelGrid>();
    grid.viewTop = kHalfHeight - kBandHeight - kUnit;
    grid.viewBottom = -kHalfHeight + kBandHeight + kUnit;
    Image& focus = AddImage(scene, &root, "LevelFocus", Centred(0, 0, 11 * kUnit, 12 * kUnit), "panelFrame",
                            kFocus, kFocusLayer);
    grid.focusFrame = &focus;
    return grid;
}

// Backdrop and the opaque bands above and below the grid, which cover a row half scrolled out.
void BuildFrame(Scene& scene) {
    AddImage(scene, nullptr, "Backdrop", Centred(0, 0, 4000, UiLayout::kReferenceHeight), "", kBackdrop,
             kBackLayer);
    AddImage(scene, nullptr, "HeaderBand", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {4000, kBandHeight}}, "", kBand,
             kBandLayer);
    AddImage(scene, nullptr, "FooterBand", {{0.5f, 0}, {0.5f, 0}, {0, 0}, {4000, kBandHeight}}, "", kBand,
             kBandLayer);
    // Left, after the switches, so the header holds together in a 4:3 window.
    Text& title = AddLocalLabel(scene, nullptr, "Title", Top(0, 0, 25 * kUnit, 47 * kUnit, kIconButton),
                                "SelectLevelTitle", "Select a level", 36, kBandContentLayer);
    title.align = Text::Align::Left;
}

void BuildHeader(Scene& scene, LevelManager& manager, OptionsUI& options) {
    const float step = kIconButton + 2 * kUnit;
    const float left = 3 * kUnit;
    Toggle& sound = AddIconToggle(scene, nullptr, "SoundToggle", Top(0, 0, left, kIconButton, kIconButton),
                                  "sound", kBandContentLayer);
    sound.Object().AddComponent<SoundToggle>().Bind(sound);
    Toggle& music =
        AddIconToggle(scene, nullptr, "MusicToggle", Top(0, 0, left + step, kIconButton, kIconButton),
                      "music", kBandContentLayer);
    music.Object().AddComponent<MusicToggle>().Bind(music);

    const float right = -3 * kUnit;
    Button& quit = AddIconButton(scene, nullptr, "QuitButton", Top(1, 1, right, kIconButton, kIconButton),
                                 "close", kBandContentLayer);
    quit.onClick.push_back([m = Ref<LevelManager>(&manager)] {
        if (m) {
            m->QuitApp();
        }
    });
    Button& settings =
        AddTextButton(scene, nullptr, "OptionsButton", Top(1, 1, right - step, kOptionsWidth, 7 * kUnit),
                      "OptionsTitle", "Options", kBandContentLayer);
    settings.onClick.push_back([o = Ref<OptionsUI>(&options)] {
        if (o) {
            o->SetOpen(true);
        }
    });
    Button& scores =
        AddIconButton(scene, nullptr, "ScoresButton",
                      Top(1, 1, right - step - kOptionsWidth - 2 * kUnit, kIconButton, kIconButton), "star",
                      kBandContentLayer);
    scores.onClick.push_back([m = Ref<LevelManager>(&manager)] {
        if (m) {
            m->ShowScores();
        }
    });
}

// The rewarded unlock and the status line of the ad it waits for.
void BuildFooter(Scene& scene, LevelManager& manager) {
    Button& unlock =
        AddTextButton(scene, nullptr, "UnlockByAdButton",
                      {{1, 0}, {1, 0.5f}, {-3 * kUnit, kBandHeight / 2}, {64 * kUnit, 8 * kUnit}},
                      "UnlockByAdButton", "Watch a video to open a level", kBandContentLayer, 26);
    unlock.onClick.push_back([&scene] {
        if (AdmobManager* ads = AdmobManager::Find(scene); ads && ads->IsAdmobRewardReady) {
            ads->ShowRewardedAd();
        }
    });
    manager.UnlockButton = &unlock.Object();
    Text& status = AddLabel(scene, nullptr, "RewardStatus",
                            {{0, 0}, {0, 0.5f}, {3 * kUnit, kBandHeight / 2}, {46 * kUnit, 4 * kUnit}}, "",
                            22, kBandContentLayer);
    status.color = kCaption;
    status.align = Text::Align::Left;
    manager.intText = &status;
}

// One button a language, each captioned in its own language and named for `sim` by the sheets' name.
void BuildLanguageRow(Scene& scene, GameObject& parent, OptionsUI& options, float y) {
    AddLocalLabel(scene, &parent, "LanguageCaption", Centred(0, y + 7 * kUnit, 60 * kUnit, 5 * kUnit),
                  "LanguageCaption", "Language", 28, kOptionsContentLayer);
    const auto& languages = LanguageChoice::All();
    const float width = 16 * kUnit;
    const float step = width + kUnit;
    float x = -step * static_cast<float>(languages.size() - 1) / 2;
    for (const LanguageChoice::Language& language : languages) {
        const std::string name = std::string("LanguageButton_") + language.name;
        Button& button =
            AddWidget<Button>(scene, &parent, name, Centred(x, y, width, 6 * kUnit), kOptionsContentLayer);
        Text& caption = AddLabel(scene, &button.Object(), name + "Label", Padded(button.rect),
                                 language.nativeName, 20, kOptionsContentLayer + 1);
        options.BindLanguage(button, caption, language.name);
        x += step;
    }
}

OptionsUI& BuildOptions(Scene& scene) {
    GameObject& root = scene.CreateObject("Options");
    OptionsUI& options = root.AddComponent<OptionsUI>();
    AddImage(scene, &root, "OptionsPlate", Centred(0, 0, 90 * kUnit, 54 * kUnit), "panel", kPlate,
             kOptionsLayer);
    AddLocalLabel(scene, &root, "OptionsTitle", Centred(0, 22 * kUnit, 76 * kUnit, 6 * kUnit), "OptionsTitle",
                  "Options", 40, kOptionsContentLayer);

    GameObject& buttons = scene.CreateObject("OptionsButtons");
    buttons.SetParent(&root);
    Text& swayCaption = AddLocalLabel(scene, &buttons, "CameraSwayCaption",
                                      Centred(-12 * kUnit, 13 * kUnit, 50 * kUnit, 6 * kUnit),
                                      "CameraSwayCaption", "Camera sway", 28, kOptionsContentLayer);
    swayCaption.align = Text::Align::Left;
    Toggle& sway =
        AddWidget<Toggle>(scene, &buttons, "CameraSwayToggle",
                          Centred(25 * kUnit, 13 * kUnit, 10 * kUnit, 5 * kUnit), kOptionsContentLayer);
    options.BindSway(sway);
    BuildLanguageRow(scene, buttons, options, -3 * kUnit);
    Button& help =
        AddTextButton(scene, &buttons, "ShowHelpButton", Centred(0, -12 * kUnit, 44 * kUnit, 7 * kUnit),
                      "HowToPlay", "How to play", kOptionsContentLayer);
    help.onClick.push_back([o = Ref<OptionsUI>(&options)] {
        if (o) {
            o->ShowHelp();
        }
    });
    Button& close =
        AddTextButton(scene, &buttons, "CloseOptionsButton", Centred(0, -21 * kUnit, 44 * kUnit, 7 * kUnit),
                      "BackButton", "Back", kOptionsContentLayer);
    close.onClick.push_back([o = Ref<OptionsUI>(&options)] {
        if (o) {
            o->SetOpen(false);
        }
    });
    options.ButtonsContainer = &buttons;

    GameObject& helpPage = scene.CreateObject("OptionsHelp");
    helpPage.SetParent(&root);
    LevelSelectScene::BuildHelpPage(scene, helpPage);
    Button& back = AddTextButton(scene, &helpPage, "CloseOptionsHelpButton",
                                 Centred(0, -21 * kUnit, 44 * kUnit, 7 * kUnit), "BackButton", "Back",
                                 kOptionsContentLayer);
    back.onClick.push_back([o = Ref<OptionsUI>(&options)] {
        if (o) {
            o->CloseHelp();
        }
    });
    options.HelpContainer = &helpPage;
    options.CloseHelp();
    root.SetActive(false);
    return options;
}

SceneFader& BuildFader(Scene& scene) {
    GameObject& root = scene.CreateObject("SceneFader");
    SceneFader& fader = root.AddComponent<SceneFader>();
    Image& cover = AddImage(scene, &root, "FadeImage", Centred(0, 0, 4000, UiLayout::kReferenceHeight), "",
                            {0, 0, 0, 1}, kFadeLayer);
    fader.Img = &cover;
    return fader;
}
}  // namespace

void LevelSelectScene::BuildHelpPage(Scene& scene, GameObject& container) {
    Text& text =
        AddLocalLabel(scene, &container, "OptionsHelpText", Centred(0, 2 * kUnit, 78 * kUnit, 34 * kUnit),
                      "OptionsHelpText",
                      "Steer the cutter with swipes or the arrow keys. Leave the ground to lay a trail and "
                      "come back to close it: every region without a ball fills. Fill the share the bar "
                      "shows to win. A ball that touches you or your trail costs a life.",
                      26, kOptionsContentLayer);
    text.align = Text::Align::Left;
}

void LevelSelectScene::Build(Scene& scene) {
    scene.CreateObject("Localization").AddComponent<Localization>();
    AdLayer::Build(scene);
    GameObject& sound = scene.CreateObject("AudioManager");
    sound.AddComponent<AudioSource>();
    sound.AddComponent<AudioManager>();
    SceneSound::AddMusic(scene);

    BuildFrame(scene);
    LevelGrid& grid = BuildGrid(scene);
    OptionsUI& options = BuildOptions(scene);
    options.covered = &grid.Object();
    GameObject& root = scene.CreateObject("LevelManager");
    LevelManager& manager = root.AddComponent<LevelManager>();
    manager.LevButton = MakeLevelButton();
    manager.Parent = &grid.Object();
    manager.sceneFader = &BuildFader(scene);
    BuildHeader(scene, manager, options);
    BuildFooter(scene, manager);
    ServiceObjects::Add(scene);
    scene.CreateObject("NotificationExample").AddComponent<NotificationExample>();
    ScoresScreen::Build(scene).covered = &grid.Object();
    ReminderScreen::Build(scene, kBandHeight + kUnit);
}
