#pragma once

class ReminderBanner;
class Scene;

// Builds the reminder banner of level select: a strip under the header with the reminder's title and
// text and a button that dismisses it.
class ReminderScreen {
public:
    static ReminderBanner& Build(Scene& scene, float top);
};
