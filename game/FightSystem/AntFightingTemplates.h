#pragma once
// The ants' fighting parts as their templates carry them: the caste's
// fighter with the tuned values, its body trigger, and the animator whose
// clips deal the hits ("Hit_k", "CriticalHit_k") and end the death.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/AnimatorController.h"
#include "game/Common/MissingParts.h"
#include "game/Utils/Assets.h"

namespace game {

// Adds a builder's `FightingWorker`, its body and its animator to an ant object.
AddFighting WorkerFighting();

// Adds the queen's `FightingQueen` with the tuned queen values: her tap
// collider is her body, and every hit restarts her healing delay.
AddFighting QueenFighting();

// The builder with its real fighting.
eng::ObjectTemplate BuilderWithFighting();

// Adds a forager's fighter (`FightingLoader` for loaders and hermits,
// `FightingScout` for the scouts) as `WorkerFighting` adds a builder's.
AddFighting ForagerFighting(AntSubType kind);

// A forager kind with its real fighting; empty for another kind.
eng::ObjectTemplate ForagerWithFighting(AntSubType kind);

// An attacker or a tank with its `FightingWarrior`; empty for another kind.
eng::ObjectTemplate WarriorWithFighting(AntSubType kind);
// A defender or a bodyguard with its `FightingDefender`; empty for another kind.
eng::ObjectTemplate DefenderWithFighting(AntSubType kind);

}  // namespace game
