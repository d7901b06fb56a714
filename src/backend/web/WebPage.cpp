/*
 * Carries calls and text between the C++ code and the page's JavaScript. WebPage's methods pass C
 * strings to EM_JS functions, and text that comes back is a malloc block which TakeString copies
 * and frees. Stored data takes a longer path: MountStorage loads IndexedDB into the in-memory file
 * system and reports later through VelnaStorageReady, and SyncStorage writes the files back. The
 * flags that order those writes live on the JavaScript Module object, not in C++.
 */
#include "backend/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {
// A string the page allocated with malloc, freed here.
std::string TakeString(char* text) {
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    // The copy is made before `owned` frees the block on the way out. A null pointer gives an
    // empty string, so callers that must tell the two apart have to test the pointer first.
    return text ? std::string(text) : std::string();
}

// Query pairs as "name\nvalue\n" lines; values cannot hold a line break the page would not escape.
EM_JS(char*, VelnaQueryLines, (), {
    var lines = "";
    new URLSearchParams(window.location.search).forEach(function(value, name) {
        // A name is not encoded, so its line breaks become spaces: Query splits on newlines, and
        // an extra one would shift every pair after it.
        lines += name.split("\n").join(" ") + "\n" + encodeURIComponent(value) + "\n";
    });
    return allocateUTF8(lines);
});

EM_JS(char*, VelnaFragment, (), { return allocateUTF8(window.location.hash); });

EM_JS(char*, VelnaAddress, (), { return allocateUTF8(window.location.origin + window.location.pathname); });

// The clipboard may refuse a page that has not had a press lately: the note shows the link either way.
EM_JS(void, VelnaOfferLink, (const char* fragment, const char* link), {
    var address = UTF8ToString(link);
    history.replaceState(null, "", UTF8ToString(fragment));
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(address).catch(function() {});
    if (window.velnaPage)
        window.velnaPage.note("shared", address);
});

EM_JS(void, VelnaMountStorage, (const char* dir), {
    var path = UTF8ToString(dir);
    FS.mkdir(path);
    var refused = function() { Module.ccall("VelnaStorageReady", null, ["number"], [0]); };
    try {
        if (!window.indexedDB) { refused(); return; }
        FS.mount(IDBFS, {}, path);
        // True means from IndexedDB into memory. The copy finishes after this function has
        // returned, so saved files can be read only once VelnaStorageReady has been called. On
        // failure it gets 0 and velnaStorage stays unset or false, which turns later syncs into
        // no-ops.
        FS.syncfs(true, function(error) {
            Module.velnaStorage = !error;
            Module.ccall("VelnaStorageReady", null, ["number"], [error ? 0 : 1]);
        });
    } catch (e) {
        refused();
    }
});

// One sync runs at a time, and calls made meanwhile only set velnaSyncAgain. If saves B and C come
// while A is being written, one more run follows and carries both. Without it, files changed after
// the first run had begun could stay unsaved.
EM_JS(void, VelnaSyncStorage, (), {
    if (!Module.velnaStorage) return;
    if (Module.velnaSyncing) { Module.velnaSyncAgain = true; return; }
    Module.velnaSyncing = true;
    var done = function(error) {
        // A failure is only logged; the flags are cleared either way, so a waiting or later save
        // tries again.
        if (error) console.warn("velna-torvik: could not keep progress:", error);
        Module.velnaSyncing = false;
        if (Module.velnaSyncAgain) { Module.velnaSyncAgain = false; _VelnaSyncAgain(); }
    };
    FS.syncfs(false, done);
});

// Only where the main pointer is a finger: a keyboard's typing reaches the canvas as keys.
EM_JS(char*, VelnaAskText, (const char* question, const char* current), {
    if (!window.matchMedia || !window.matchMedia("(pointer: coarse)").matches) return 0;
    var answer = window.prompt(UTF8ToString(question), UTF8ToString(current));
    return answer === null ? 0 : allocateUTF8(answer);
});

EM_JS(void, VelnaSetTitle, (const char* text), { document.title = UTF8ToString(text); });

EM_JS(void, VelnaShowNote, (const char* key, const char* value), {
    if (window.velnaPage)
        window.velnaPage.note(UTF8ToString(key), UTF8ToString(value));
});

EM_JS(void, VelnaAnnounce, (const char* text), {
    var status = document.getElementById("status");
    if (status)
        status.textContent = UTF8ToString(text);
});

EM_JS(int, VelnaReducedMotion, (),
      { return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; });

EM_JS(void, VelnaShowSnapshot, (const char* json), {
    var pre = document.getElementById("snapshot");
    if (!pre) { pre = document.createElement("pre"); pre.id = "snapshot"; document.body.appendChild(pre); }
    pre.textContent = UTF8ToString(json);
});

EM_JS(void, VelnaFirstFrameShown, (), { if (Module.onFirstFrame) Module.onFirstFrame(); });

// The toolchain's OpenAL plays through one AudioContext per device, there once sound has started.
EM_JS(void, VelnaSuspendSound, (int suspended), {
    var context = typeof AL !== "undefined" && AL.currentCtx;
    if (!context) return;
    if (suspended) context.audioCtx.suspend(); else context.audioCtx.resume();
});

// The box is relative to the browser's viewport, as clientX and clientY of mouse and touch events
// are. It moves when the page scrolls, so it is measured at each call.
EM_JS(double, VelnaCanvasEdge, (int top), {
    var box = document.getElementById("canvas").getBoundingClientRect();
    return top ? box.top : box.left;
});

EM_JS(char*, VelnaLanguage, (), { return allocateUTF8(navigator.language || ""); });

// The extension gives the real renderer name; a browser that withholds it leaves the general
// RENDERER string. GLctx is the current context, so one must exist by now.
EM_JS(char*, VelnaGlRenderer, (), {
    var info = GLctx.getExtension("WEBGL_debug_renderer_info");
    return allocateUTF8(String(GLctx.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : GLctx.RENDERER)));
});

// Turns percent escapes back into bytes: in "a%20b" the digits "20" are read as hexadecimal 32, a
// space, and the index moves past them. A character beyond ASCII comes as several escapes, whose
// bytes join up as UTF-8 again. A percent sign with fewer than two characters after it is kept as
// it is.
std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

// The C name lets the script in VelnaSyncStorage call this as _VelnaSyncAgain, and
// EMSCRIPTEN_KEEPALIVE stops the linker from dropping it for want of a C++ caller.
extern "C" EMSCRIPTEN_KEEPALIVE void VelnaSyncAgain() {
    WebPage::SyncStorage();
}

std::map<std::string, std::string> WebPage::Query() {
    const std::string lines = TakeString(VelnaQueryLines());
    std::map<std::string, std::string> query;
    size_t at = 0;
    while (at < lines.size()) {
        const size_t nameEnd = lines.find('\n', at);
        const size_t valueEnd = lines.find('\n', nameEnd + 1);
        if (nameEnd == std::string::npos || valueEnd == std::string::npos) {
            break;
        }
        // A repeated name keeps its last value: "?antialias=on&antialias=off" gives "off".
        query[lines.substr(at, nameEnd - at)] = Decode(lines.substr(nameEnd + 1, valueEnd - nameEnd - 1));
        at = valueEnd + 1;
    }
    return query;
}

std::string WebPage::Fragment() {
    return TakeString(VelnaFragment());
}

std::string WebPage::Address() {
    return TakeString(VelnaAddress());
}

void WebPage::OfferLink(const std::string& fragment, const std::string& link) {
    VelnaOfferLink(fragment.c_str(), link.c_str());
}

// Call this once per page load: FS.mkdir throws when the directory already exists.
void WebPage::MountStorage() {
    VelnaMountStorage(kDataDir);
}

void WebPage::SyncStorage() {
    VelnaSyncStorage();
}

std::optional<std::string> WebPage::AskText(const std::string& question, const std::string& current) {
    char* answer = VelnaAskText(question.c_str(), current.c_str());
    // Null means a cancelled prompt or a device whose main pointer is no finger, and becomes
    // nullopt. An empty answer is a real string and stays one.
    return answer ? std::optional(TakeString(answer)) : std::nullopt;
}

void WebPage::SetTitle(const std::string& title) {
    VelnaSetTitle(title.c_str());
}

void WebPage::ShowNote(const std::string& key, const std::string& value) {
    VelnaShowNote(key.c_str(), value.c_str());
}

void WebPage::Announce(const std::string& text) {
    VelnaAnnounce(text.c_str());
}

bool WebPage::ReducedMotion() {
    return VelnaReducedMotion() != 0;
}

void WebPage::ShowSnapshot(const std::string& json) {
    VelnaShowSnapshot(json.c_str());
}

void WebPage::FirstFrameShown() {
    VelnaFirstFrameShown();
}

// The text runs as script in the page, so a caller must turn outside strings into JavaScript
// literals first, as WebApp::OpenUrl does.
void WebPage::OpenInNewWindow(const std::string& script) {
    emscripten_run_script(script.c_str());
}

void WebPage::SuspendSound(bool suspended) {
    VelnaSuspendSound(suspended ? 1 : 0);
}

Vec2 WebPage::CanvasCorner() {
    return {static_cast<float>(VelnaCanvasEdge(0)), static_cast<float>(VelnaCanvasEdge(1))};
}

std::string WebPage::Language() {
    return TakeString(VelnaLanguage());
}

std::string WebPage::GlRenderer() {
    return TakeString(VelnaGlRenderer());
}
