#include "app/ScriptPlayer.h"

#include "app/FocusPause.h"
#include "app/ScriptRecorder.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Toggle.h"
#include "services/AdPlaceholder.h"
#include "services/OfflineAdSdk.h"
#include "presentation/UiSounds.h"

#include <fstream>
#include <iostream>

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::string& path, std::ostream& err) {
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        if (!file) {
            err << "script: cannot open " << path << "\n";
            return std::nullopt;
        }
    }
    std::string error;
    auto parsed = SimScript::Parse(path == "-" ? std::cin : file, &error);
    if (!parsed) {
        err << error << (path == "-" ? "" : " (in " + path + ")") << "\n";
        return std::nullopt;
    }
    return ScriptPlayer(SimScript::ExpandSwipes(*parsed));
}

bool ScriptPlayer::ApplyFrame(Engine& engine, long frame) {
    using Kind = SimCommand::Kind;
    bool snapshot = false;
    for (; next < commands.size() && commands[next].frame <= frame; ++next) {
        const SimCommand& command = commands[next];
        snapshot = snapshot || command.kind == Kind::Snapshot;
        if (command.kind == Kind::Dt) {
            frameTime = command.seconds;
            continue;
        }
        Apply(engine, command);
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
    case Kind::TouchBegin: input.BeginTouch(c.touchId, {c.x0, c.y0}); break;
    case Kind::TouchMove: input.MoveTouch(c.touchId, {c.x0, c.y0}); break;
    case Kind::TouchEnd: input.EndTouch(c.touchId, {c.x0, c.y0}); break;
    case Kind::Cmd:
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
        if (object->name == c.text && pressable && !object->IsBeingDestroyed() && (!found || object->IsActive())) {
            found = object.get();
        }
    }
    Button* button = found ? found->GetComponent<Button>() : nullptr;
    std::string why;
    if (!found) {
        why = "no button named \"" + c.text + "\"";
    } else if (!found->IsActive()) {
        why = "button \"" + c.text + "\" is hidden";
    } else if (adCovers && !AdPlaceholder::Holds(*found)) {
        why = "button \"" + c.text + "\" is under the advertisement";
    } else if (button && !button->interactable) {
        why = "button \"" + c.text + "\" is locked";
    } else {
        button ? button->Click() : found->GetComponent<Toggle>()->Click();
        UiSounds::Pressed(*found);
        return;
    }
    Log::Warning("script:" + std::to_string(c.line) + ": click does nothing: " + why);
}
