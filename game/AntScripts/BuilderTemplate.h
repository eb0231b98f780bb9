#pragma once
// The builder as its scene template sets it up: the behaviour with its tuned
// values, the fighting component, the body, shadow, carried piece and egg
// pictures, and the contact collider that sorts what it touches.
#include "engine/core/Engine.h"
#include "game/Common/MissingParts.h"

namespace game {

class BuilderBase;
struct BuilderTemplateTuning;

// Copies the template values onto a builder.
void ApplyBuilderTuning(BuilderBase& builder, const BuilderTemplateTuning& t);

// A builder object, with the values of the ant tuning in use and the
// fighting component `addFighting` adds (none without it), once the rest of
// the builder, its "Contact" child included, is in place.
eng::ObjectTemplate BuilderTemplate(AddFighting addFighting);

}  // namespace game
