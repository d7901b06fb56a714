/*
 * Asks the analytics platform to check its dependencies and, once they are reported available,
 * stores its application object in `app`.
 */
#include "services/FirebaseController.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

void FirebaseController::OnBegin() {
    Analytics* analytics = GetEngine().GetAnalytics();
    if (!analytics) {
        return;
    }
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // first.
    analytics->CheckAndFixDependencies(
        [self = Ref<FirebaseController>(this)](Analytics::DependencyStatus status) {
            if (self) {
                self->DependenciesChecked(status);
            }
        });
}

void FirebaseController::DependenciesChecked(Analytics::DependencyStatus status) {
    const std::string name = Analytics::StatusName(status);
    // Any other status is logged and leaves `app` null.
    if (status != Analytics::DependencyStatus::Available) {
        Log::Error("analytics: dependencies unresolved: " + name);
        return;
    }
    if (const Analytics* analytics = GetEngine().GetAnalytics()) {
        app = analytics->DefaultInstance();
    }
    Log::Info("analytics: dependencies " + name);
}
