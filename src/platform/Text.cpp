/*
 * Attaches keyed labels to the installed source and detaches those that did attach.
 */
#include "platform/Text.h"

void Text::OnBegin() {
    if (!localizationKey.empty() && textSource) {
        attached = true;
        textSource->Attach(*this);
    }
}

void Text::OnRemove() {
    if (attached && textSource) {
        textSource->Detach(*this);
    }
    attached = false;
}
