#include "app/ScriptPlayer.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"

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
        err << error << "\n";
        return std::nullopt;
    }
    return ScriptPlayer(SimScript::ExpandSwipes(*parsed));
}

bool ScriptPlayer::ApplyFrame(Engine& engine, long frame) {
    bool snapshot = false;
    for (; next < commands.size() && commands[next].frame <= frame; ++next) {
        snapshot = snapshot || commands[next].kind == SimCommand::Kind::Snapshot;
        Apply(engine, commands[next]);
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
    case Kind::Click: {
        GameObject* target = scene ? scene->Find(c.text) : nullptr;
        Button* button = target ? target->GetComponent<Button>() : nullptr;
        if (button && target->IsActive()) {
            button->Click();
        } else {
            Log::Warning("script:" + std::to_string(c.line) + ": no active button named \"" + c.text + "\"");
        }
        break;
    }
    case Kind::Reward:  // no ad simulator in this build: nothing to grant
    case Kind::Snapshot:
    case Kind::Swipe: break;
    }
}
