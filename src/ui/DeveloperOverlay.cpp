/*
 * Keeps a developer's widgets under a holder object and switches that holder each tick from the
 * game-wide flag and the window's size. The component sits on the holder's parent, which is never
 * switched here, so the key is read while the content is hidden.
 */
#include "ui/DeveloperOverlay.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiLayout.h"

GameObject& DeveloperOverlay::Build(Scene& scene) {
    GameObject& root = scene.CreateObject(kObjectName);
    DeveloperOverlay& overlay = root.AddComponent<DeveloperOverlay>();
    GameObject& holder = scene.CreateObject(std::string(kObjectName) + "Content");
    holder.SetParent(&root);
    holder.SetActive(shown);
    overlay.content = &holder;
    return holder;
}

const DeveloperOverlay* DeveloperOverlay::Find(const Scene& scene) {
    const GameObject* object = scene.Find(kObjectName);
    return object ? object->GetComponent<DeveloperOverlay>() : nullptr;
}

void DeveloperOverlay::OnBegin() {
    Apply();
}

void DeveloperOverlay::Tick() {
    if (GetEngine().input.GetKeyDown(kToggleKey)) {
        shown = !shown;
    }
    Apply();
}

bool DeveloperOverlay::IsShown() const {
    const GameObject* holder = content.Get();
    return holder && holder->IsActive();
}

// Takes window pixels and divides by the pixel ratio: 1170 by 2532 at ratio 3 gives 390, under
// 500, so no overlay.
bool DeveloperOverlay::FitsBeside(const Vec2& window) {
    return std::min(window.x, window.y) / UiLayout::PixelRatio() >= kSmallestSide;
}

void DeveloperOverlay::Apply() const {
    if (GameObject* holder = content.Get()) {
        holder->SetActive(shown && FitsBeside(GetEngine().input.WindowSize()));
    }
}
