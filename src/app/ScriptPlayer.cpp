/*
 * Loads a script and plays it into the engine's input. Load reads the text, parses it and expands
 * swipes; ApplyFrame then walks the command list with a cursor that only moves forward, and Apply
 * turns each command into an engine call. Apply is static, so live window input can take the same
 * route. When a recorder is attached, ApplyFrame hands it the input commands it has applied.
 */
#include "app/ScriptPlayer.h"

#include "app/FocusPause.h"
#include "app/ScriptRecorder.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlainText.h"
#include "platform/TextFile.h"
#include "platform/Toggle.h"
#include "services/AdPlaceholder.h"
#include "services/OfflineAdSdk.h"
#include "presentation/UiSounds.h"

#include <iostream>
#include <sstream>

namespace {
// Standard input up to `limit` bytes; false when it holds more.
bool ReadStandardInput(std::string* text, std::uintmax_t limit) {
    char chunk[64 * 1024];
    // The last, short chunk makes read fail, yet its bytes are in the buffer, so gcount decides
    // whether to go on. For 70000 bytes the first pass takes 65536, the second fails but still
    // takes 4464, and the third finds none and ends the loop.
    while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0) {
        text->append(chunk, static_cast<size_t>(std::cin.gcount()));
        // Tested after each chunk, so endless input is cut off at most one chunk past the limit.
        if (text->size() > limit) {
            return false;
        }
    }
    return true;
}

// The script's text; nullopt after saying why it cannot be read.
std::optional<std::string> ReadScript(const std::string& path, std::ostream& err) {
    constexpr std::uintmax_t kLimit = TextFile::kScriptLimit;
    std::string text;
    if (path == "-") {
        if (!ReadStandardInput(&text, kLimit)) {
            err << "script: standard input: " << TextFile::Describe(TextFile::Problem::TooLarge, kLimit)
                << "\n";
            return std::nullopt;
        }
        return text;
    }
    TextFile::Problem problem = TextFile::Problem::None;
    if (!TextFile::Read(path, &text, kLimit, &problem)) {
        err << "script: " << PlainText::Printable(path) << ": " << TextFile::Describe(problem, kLimit)
            << "\n";
        return std::nullopt;
    }
    return text;
}
}  // namespace

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::string& path, std::ostream& err) {
    const std::optional<std::string> text = ReadScript(path, err);
    if (!text) {
        return std::nullopt;
    }
    std::istringstream lines(*text);
    std::string error;
    auto parsed = SimScript::Parse(lines, &error);
    if (!parsed) {
        err << error << (path == "-" ? "" : " (in " + PlainText::Printable(path) + ")") << "\n";
        return std::nullopt;
    }
    // Swipes are expanded before playing, because Apply does nothing for a Swipe.
    return ScriptPlayer(SimScript::ExpandSwipes(*parsed));
}

// Relies on the commands being sorted by frame, as the loop stops at the first one that lies
// ahead. Commands of a skipped frame are applied late rather than lost: after frame 3, a call for
// frame 6 also applies those of 4 and 5.
bool ScriptPlayer::ApplyFrame(Engine& engine, long frame) {
    using Kind = SimCommand::Kind;
    bool snapshot = false;
    for (; next < commands.size() && commands[next].frame <= frame; ++next) {
        const SimCommand& command = commands[next];
        snapshot = snapshot || command.kind == Kind::Snapshot;
        // Only changes what FrameTime reports. It is not recorded, since the recorder writes a
        // frame time of its own for every frame.
        if (command.kind == Kind::Dt) {
            frameTime = command.seconds;
            continue;
        }
        Apply(engine, command);
        // A snapshot request is not input; it reaches the caller through the return value alone.
        if (recorder && command.kind != Kind::Snapshot) {
            recorder->Record(command);
        }
    }
    return snapshot;
}

void ScriptPlayer::Apply(Engine& engine, const SimCommand& c) {
    using Kind = SimCommand::Kind;
    Input& input = engine.input;
    Scene* scene = engine.ActiveScene();
    switch (c.kind) {
    case Kind::KeyDown: input.PressKey(c.text); break;
    case Kind::KeyUp: input.ReleaseKey(c.text); break;
    case Kind::TypeText: input.TypeText(c.text); break;
    case Kind::TouchBegin: input.BeginTouch(c.touchId, {c.x0, c.y0}); break;
    case Kind::TouchMove: input.MoveTouch(c.touchId, {c.x0, c.y0}); break;
    case Kind::TouchEnd: input.EndTouch(c.touchId, {c.x0, c.y0}); break;
    case Kind::Point: input.PointAt({c.x0, c.y0}); break;
    case Kind::Cmd:
        // Without an active scene or an object tagged Player the command has no effect.
        if (GameObject* cutter = scene ? scene->FindWithTag("Player") : nullptr) {
            cutter->SendMessage("AcceptMoveCmd", c.text);
        }
        break;
    case Kind::Click:
        if (scene) {
            Click(*scene, c, engine.GetAds() && engine.GetAds()->CoversScreen());
        }
        break;
    case Kind::Reward:
        if (OfflineAdSdk* ads = OfflineAdSdk::Of(engine)) {
            ads->GrantReward();
        }
        break;
    case Kind::FocusOut: FocusPause::FocusLost(engine); break;
    case Kind::FocusIn:  // the game waits for the player to pause or go on
    case Kind::Snapshot:
    case Kind::Dt:
    case Kind::Swipe: break;
    }
}

// The button or toggle of that name that a player could press now; otherwise one line says why nothing
// happened.
void ScriptPlayer::Click(const Scene& scene, const SimCommand& c, bool adCovers) {
    const GameObject* found = nullptr;
    for (const auto& object : scene.Objects()) {
        const bool pressable = object->GetComponent<Button>() || object->GetComponent<Toggle>();
        // The first match is kept even when hidden, so that the warning can say so, but a later
        // active one replaces it. An active match is never replaced by a hidden one, and of
        // several active ones the last is taken.
        if (object->name == c.text && pressable && !object->IsBeingDestroyed() && (!found || object->IsActive())) {
            found = object.get();
        }
    }
    Button* button = found ? found->GetComponent<Button>() : nullptr;
    std::string why;
    // The checks run in order and the first that fails names the reason. Only buttons can be
    // locked; a toggle skips that test.
    if (!found) {
        why = "no button named \"" + c.text + "\"";
    } else if (!found->IsActive()) {
        why = "button \"" + c.text + "\" is hidden";
    } else if (adCovers && !AdPlaceholder::Holds(*found)) {
        why = "button \"" + c.text + "\" is under the advertisement";
    } else if (button && !button->interactable) {
        why = "button \"" + c.text + "\" is locked";
    } else {
        // The search accepted only objects with one of the two components, so without a button
        // there must be a toggle.
        button ? button->Click() : found->GetComponent<Toggle>()->Click();
        UiSounds::Pressed(*found);
        return;
    }
    Log::Warning("script:" + std::to_string(c.line) + ": click does nothing: " + PlainText::Printable(why));
}
