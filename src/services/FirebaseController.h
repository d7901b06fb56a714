#pragma once

#include "platform/Analytics.h"
#include "platform/Component.h"

// Starts the analytics platform: checks its dependencies when the scene begins and keeps the
// platform's application object once they are there. Events never wait for this.
class FirebaseController : public Component {
public:
    const Analytics::App* app = nullptr;

    void OnBegin() override;

private:
    void DependenciesChecked(Analytics::DependencyStatus status);
};
