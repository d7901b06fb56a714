#pragma once

#include <functional>
#include <memory>
#include <string>

class GameObject;

// An object template: a named recipe that fills a fresh object with its components and values.
struct TemplateDef {
    std::string name;
    std::function<void(GameObject&)> build;
};

using Template = std::shared_ptr<const TemplateDef>;

inline Template MakeTemplate(std::string name, std::function<void(GameObject&)> build) {
    return std::make_shared<const TemplateDef>(TemplateDef{std::move(name), std::move(build)});
}
