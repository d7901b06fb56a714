/*
 * Makes up a player's input frame by frame: separate rolls decide on swipes, taps, keys, rewards,
 * focus changes and clicks, while turns follow a schedule kept in nextTurn. All draws come from
 * one seeded generator, so adding, removing or reordering a draw changes all later input for the
 * same seed. A press is returned together with its release, which carries a later frame number, so
 * the caller must keep commands until they are due.
 */
#include "soak/RandomDriver.h"

#include "board/BaseMap.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Toggle.h"

#include <array>

namespace {
using Kind = SimCommand::Kind;

// The window `sim` lays its interface out for.
constexpr float kWidth = 1280;
constexpr float kHeight = 720;
constexpr double kCreateChance = 0.02;  // each frame on level select
}  // namespace

std::vector<SimCommand> RandomDriver::CommandsFor(const Engine& engine, long frame) {
    std::vector<SimCommand> out;
    // One frame in a hundred on average, or about seven swipes in 720 frames.
    if (Chance(0.01)) {
        Swipe(frame, &out);
    }
    // nextTurn starts at 0, so a run begins with a turn on its first frame.
    if (frame >= nextTurn) {
        Turn(frame, &out);
    }
    if (Chance(0.01)) {
        Tap(frame, &out);
    }
    if (Chance(0.01)) {
        HoldKey(frame, &out);
    }
    if (Chance(0.004)) {
        out.push_back(Command(Kind::Reward, frame));
    }
    // Focus is lost for a single frame and returns on the next.
    if (Chance(0.002)) {
        out.push_back(Command(Kind::FocusOut, frame));
        out.push_back(Command(Kind::FocusIn, frame + 1));
    }
    const Scene* scene = engine.ActiveScene();
    if (scene && scene->Name() == "LevelSelect" && Chance(kCreateChance)) {
        SimCommand click = Command(Kind::Click, frame);
        click.text = "CreateButton";  // a player who makes levels as well as plays them
        out.push_back(click);
    }
    // That is about one click in 33 frames in a menu, against one in 400 during play.
    if (scene && Chance(InMenu(*scene) ? 0.03 : 0.0025)) {
        if (std::string name = PressableButton(*scene); !name.empty()) {
            SimCommand click = Command(Kind::Click, frame);
            click.text = std::move(name);
            out.push_back(click);
        }
    }
    return out;
}

bool RandomDriver::Chance(double p) {
    return std::bernoulli_distribution(p)(random);
}

float RandomDriver::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

// Both ends are included, so Between(0, 3) has four outcomes; callers picking an index pass the
// size less one.
int RandomDriver::Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

SimCommand RandomDriver::Command(Kind kind, long frame) {
    SimCommand c;
    c.kind = kind;
    c.frame = frame;
    c.line = nextLine++;
    return c;
}

// The stroke is up to 400 long on one axis and strays at most 10 on the other. Its end may lie
// outside the window: a start at x 1200 with length 300 ends at 1500.
void RandomDriver::Swipe(long frame, std::vector<SimCommand>* out) {
    SimCommand swipe = Command(Kind::Swipe, frame);
    swipe.x0 = Uniform(0, kWidth);
    swipe.y0 = Uniform(0, kHeight);
    const bool across = Chance(0.5);
    const float length = Uniform(-400, 400);
    swipe.x1 = swipe.x0 + (across ? length : Uniform(-10, 10));
    swipe.y1 = swipe.y0 + (across ? Uniform(-10, 10) : length);
    swipe.frames = Between(1, 10);
    out->push_back(swipe);
}

void RandomDriver::Tap(long frame, std::vector<SimCommand>* out) {
    SimCommand touch = Command(Kind::TouchBegin, frame);
    touch.touchId = Between(0, 3);
    touch.x0 = Uniform(0, kWidth);
    touch.y0 = Uniform(0, kHeight);
    out->push_back(touch);
    // The release reuses the same command, so its touch id, place and line number match the press.
    touch.kind = Kind::TouchEnd;
    touch.frame = frame + Between(1, 4);
    out->push_back(touch);
}

void RandomDriver::HoldKey(long frame, std::vector<SimCommand>* out) {
    static constexpr std::array<const char*, 26> kKeys{
        "up", "down", "left", "right", "escape", "pause", "enter", "tab", "pageup", "pagedown", "wheelup",
        "wheeldown", "b", "c", "e", "f", "g", "h", "l", "m", "r", "t", "v", "x", "y", "z"};
    SimCommand key = Command(Kind::KeyDown, frame);
    key.text = kKeys[static_cast<size_t>(Between(0, static_cast<int>(kKeys.size()) - 1))];
    out->push_back(key);
    key.kind = Kind::KeyUp;
    // At least one frame later, so press and release never share a frame.
    key.frame = frame + Between(1, 20);
    out->push_back(key);
}

void RandomDriver::Turn(long frame, std::vector<SimCommand>* out) {
    static constexpr std::array<const char*, 4> kHeadings{"Up", "Right", "Down", "Left"};
    if (Chance(0.1)) {
        turnSense = -turnSense;
    }
    // Adding 4 keeps the remainder from going negative: from Up (0) with sense -1 the result is 3,
    // Left. One turn in ten picks any heading instead, possibly the current one.
    heading = Chance(0.1) ? Between(0, 3) : (heading + turnSense + 4) % 4;
    SimCommand move = Command(Kind::Cmd, frame);
    move.text = kHeadings[static_cast<size_t>(heading)];
    out->push_back(move);
    nextTurn = frame + Between(10, 90);
}

// A player in a menu or a paused game soon presses something; in play a button is a rare slip.
bool RandomDriver::InMenu(const Scene& scene) {
    return Time::timeScale == 0 || !scene.FindWithTag("MapTag") || BaseMap::StopLogic;
}

std::string RandomDriver::PressableButton(const Scene& scene) {
    std::vector<const GameObject*> pressable;
    for (const auto& object : scene.Objects()) {
        const Button* button = object->GetComponent<Button>();
        const bool usable = (button && button->interactable) || object->GetComponent<Toggle>();
        if (usable && object->IsActive() && !object->IsBeingDestroyed()) {
            pressable.push_back(object.get());
        }
    }
    // An empty list must return here, since the index range below would otherwise run from 0 to
    // -1.
    if (pressable.empty()) {
        return {};
    }
    return pressable[static_cast<size_t>(Between(0, static_cast<int>(pressable.size()) - 1))]->name;
}
