/*
 * Answers the game's platform requests through the engine or the page helpers as they arrive; the
 * wish for less motion is read once, at construction, and a later change in the browser is not
 * picked up.
 */
#include "backend/web/WebApp.h"

#include "backend/web/WebPage.h"
#include "backend/web/WebShare.h"
#include "platform/Engine.h"
#include "scenes/LevelSelectScene.h"
#include "ui/Link.h"

#include <algorithm>

WebApp::WebApp(Engine& engine) : engine(engine), reducedMotion(WebPage::ReducedMotion()) {}

void WebApp::Quit() {
    engine.LoadScene(LevelSelectScene::kName);
}

bool WebApp::OpenUrl(const std::string& address) {
    if (address.empty()) {
        return false;
    }
    // The address becomes part of a script, so it must be a quoted literal first.
    WebPage::OpenInNewWindow("window.open(" + Link::JsStringLiteral(address) + ", \"_blank\");");
    return true;
}

bool WebApp::ShareLevel(const std::string& record) {
    WebShare::Offer(record);
    return true;
}

std::optional<std::string> WebApp::AskText(const std::string& question, const std::string& current) {
    return WebPage::AskText(question, current);
}

std::string WebApp::SystemLanguage() const {
    return LocaleName(WebPage::Language());
}

std::string WebApp::LocaleName(const std::string& browserLanguage) {
    std::string name = browserLanguage;
    // Every hyphen changes: "zh-Hans-CN" becomes "zh_Hans_CN".
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}
