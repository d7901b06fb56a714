#pragma once

#include <functional>
#include <string>

#include "ui/UiFocus.h"

class BaseMap;
class BoardHud;
class Button;
class GameObject;
class HelpScroll;
class Scene;

// The panels over the board: help, pause, game over, level complete with its stars, game complete,
// each a rounded plate on a dimmed backdrop that scales in when shown, and the keyboard focus among
// their buttons. Every button carries its board command and a fixed object name.
class BoardPanels {
public:
    // Creates the panels hidden, hands them to the board and wires the pause button.
    static void Build(Scene& scene, BaseMap& map, const BoardHud& hud);

    // The help page, hidden, as a panel of its own drawn from `layer` up: the rules, every enemy and
    // pickup kind as the board shows it, the keys, and one button that closes it. The board's help and
    // the options screen's "How to play" are this one page.
    struct HelpPageSetup {
        std::string name;  // the root's, whose visibility is the page's
        int layer;
        std::string closeName;
        const char* closeIcon;
        const char* closeKey;
        std::string closeCaption;
        std::function<void()> close;
    };
    struct HelpPage {
        GameObject* root;
        Button* close;
        HelpScroll* scroll;
        // The page as a panel of the focus, its up and down keys scrolling it where it scrolls.
        UiFocus::Panel FocusPanel() const;
    };
    static HelpPage BuildHelpPage(Scene& scene, const HelpPageSetup& setup);
};
