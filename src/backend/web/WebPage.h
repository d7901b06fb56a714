#pragma once

#include "platform/Vec.h"

#include <map>
#include <optional>
#include <string>

// What the host asks of the page around it, through small scripts: the address's query, the lasting
// store (IndexedDB behind /data), the title, notes to the player and the test mode's output.
class WebPage {
public:
    static constexpr const char* kDataDir = "/data";

    // The query of the page's address, decoded; a name given twice keeps its last value.
    static std::map<std::string, std::string> Query();
    // The fragment of the page's address with its "#", as the browser holds it; empty for none.
    static std::string Fragment();
    // The page's own address, without its query and fragment.
    static std::string Address();
    // Puts a shared level's fragment in the address bar, its link on the clipboard and in a note.
    static void OfferLink(const std::string& fragment, const std::string& link);
    // Fills /data from IndexedDB, then calls VelnaStorageReady(1), or (0) where storage is refused.
    static void MountStorage();
    // Carries /data to IndexedDB; a write while a sync runs is carried by one more sync after it.
    static void SyncStorage();
    static void SetTitle(const std::string& title);
    // The browser's own text prompt on a phone, whose soft keyboard a canvas never raises; nullopt
    // where a keyboard types into the game, or when the player cancelled.
    static std::optional<std::string> AskText(const std::string& question, const std::string& current);
    // A line on the page for things the player should know (progress kept for this session only), by
    // its key in the page's own texts, which come in the player's language; "{0}" in it becomes `value`.
    // The notes that the game cannot draw take the place of the loading bar.
    static void ShowNote(const std::string& key, const std::string& value = {});
    // Tells assistive technology what came up on the canvas (a level, a result, a panel).
    static void Announce(const std::string& text);
    static void ShowSnapshot(const std::string& json);
    // Hides the loading bar once the first frame is on screen.
    static void FirstFrameShown();
    static void OpenInNewWindow(const std::string& script);
    // Holds the page's sound while the player is away (a hidden tab) and lets it go on after.
    static void SuspendSound(bool suspended);
    // The canvas's top-left corner in the window, in CSS pixels (a release may come from outside it).
    static Vec2 CanvasCorner();
    static std::string Language();
    // Whether the player's system asks for less motion.
    static bool ReducedMotion();
    // The current WebGL context's real renderer where the browser tells it, else WebGL's own name.
    static std::string GlRenderer();
};
