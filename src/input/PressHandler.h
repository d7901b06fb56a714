#pragma once

#include "platform/Component.h"

#include <functional>
#include <utility>
#include <vector>

// Relays a pointer press on its widget to the listeners the scene attaches.
class PressHandler : public Component {
public:
    class ButtonPressEvent {
    public:
        void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
        void Invoke() const;

    private:
        std::vector<std::function<void()>> listeners;
    };

    ButtonPressEvent OnPress;

    void Tick() override;
    void OnPointerDown() { OnPress.Invoke(); }
};
