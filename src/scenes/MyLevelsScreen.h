#pragma once

class GameObject;
class MyLevelsPanel;
class Scene;
class UiFocus;

// Builds the "My levels" page of level select, closed: a plate with the title, a page of level tiles
// (picture, name, stars, best score), what can be done to the chosen level, the page arrows and the way
// back; over it the panel that asks for a name and the one that asks before a delete or tells what
// happened. Each is a panel of the screen's focus.
class MyLevelsScreen {
public:
    static constexpr int kColumns = 5;  // a desktop window's page
    static constexpr int kRows = 4;
    static MyLevelsPanel& Build(Scene& scene, UiFocus& focus);
};
