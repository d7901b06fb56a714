#pragma once

#include <string>

#include "platform/AppServices.h"

// A host as a browser page is: it cannot close itself, Tab is the browser's, and its system may ask for
// less motion.
class PageLikeApp : public AppServices {
public:
    explicit PageLikeApp(bool lessMotion) : reducedMotion(lessMotion) {}

    void Quit() override { ++quits; }
    bool OpenUrl(const std::string&) override { return false; }
    std::string SystemLanguage() const override { return {}; }
    bool CanQuit() const override { return false; }
    bool ReducedMotion() const override { return reducedMotion; }
    bool InPage() const override { return true; }

    int quits = 0;

private:
    bool reducedMotion;
};
