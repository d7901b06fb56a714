/*
 * Builds the templates for particle effects: each one puts an Effect component on its object, and
 * Make gathers them into one struct that other template builders copy from.
 */
#include "scenes/EffectTemplates.h"

#include "platform/GameObject.h"
#include "render/Effect.h"

Template EffectTemplates::MakeEffect(const std::string& kind, float lifetime) {
    // The kind is both the template's name and the effect's kind; the lambda keeps copies, so it
    // outlives the arguments.
    return MakeTemplate(kind, [kind, lifetime](GameObject& o) {
        o.renderer.model = "effect";
        Effect& effect = o.AddComponent<Effect>();
        effect.kind = kind;
        effect.lifetime = lifetime;
    });
}

EffectTemplates EffectTemplates::Make() {
    EffectTemplates t;
    t.trailPiece = MakeEffect("trailPiece", 4);
    t.explosion = MakeEffect("explosion", 10);
    t.pickupBurst = MakeEffect("pickupBurst", 2);
    t.debris = MakeEffect("debris", 5);
    for (const char* kind : {"fireworkRed", "fireworkGold", "fireworkBlue"}) {
        t.fireworks.push_back(MakeEffect(kind, 10));
    }
    return t;
}
