#pragma once

class GameObject;
class ReminderBanner;
class Scene;
class UiFocus;

// Builds the reminder banner of level select: a strip under the header (hung from it) with the reminder's
// title and text and a button that dismisses it; its keys are a panel of the screen's focus.
class ReminderScreen {
public:
    static ReminderBanner& Build(Scene& scene, GameObject& header, UiFocus& focus);
};
