/*
 * Switches objects on or off and sets label texts, skipping references whose target is gone.
 */
#include "ui/PanelParts.h"

#include "platform/GameObject.h"

void PanelParts::Show(const ObjectRef& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

void PanelParts::SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) {
        t->text = text;
    }
}
