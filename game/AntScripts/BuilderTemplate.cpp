/*
 * Builds a builder object from the tuning. The template holds a function that, run on a new
 * object, tags it, adds the behaviour, copies the tuned values onto it, and then adds the
 * pictures, the contact and the fighting. Each step uses what the ones before it left on the
 * object, so their order matters.
 */
#include "game/AntScripts/BuilderTemplate.h"

#include <utility>

#include "game/AntScripts/AntTemplateParts.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/BuilderBase.h"

namespace game {

void ApplyBuilderTuning(BuilderBase& b, const BuilderTemplateTuning& t) {
  b.antType = AntType::WORKER;
  b.antSubType = AntSubType::Builder;
  b.deceleration = t.deceleration;
  b.noiseMovingInTheDungeon = t.noiseMovingInTheDungeon;
  b.offsetShadowY = t.offsetShadowY;
  b.maxOpenFogCouner = t.maxOpenFogCouner;
  b.maxMesseg = t.maxMesseg;
  b.timerReloadtMin = t.timerReloadtMin;
  b.timerRelaodtMax = t.timerRelaodtMax;
  b.smoothRotationSpeed = t.smoothRotationSpeed;
  b.smoothRotationChance = t.smoothRotationChance;
  b.delayTakingFood = t.delayTakingFood;
  b.noisUpWorld = t.noisUpWorld;
  b.piceSmall_2 = t.piceSmall_2;
  b.piceSmall_4 = t.piceSmall_4;
  b.chitinSprite = t.chitinSprite;
  b.TimeReloadForActionMin = t.TimeReloadForActionMin;
  b.TimeReloadForActionMax = t.TimeReloadForActionMax;
  b.eggsNoise = t.eggsNoise;
  b.timerPickUpFoodReload = t.timerPickUpFoodReload;
  b.timerBuildingReload = t.timerBuildingReload;
  b.timerDestroyBuildingReload = t.timerDestroyBuildingReload;
  b.timerDigReload = t.timerDigReload;
  b.timerDripReload = t.timerDripReload;
  b.timerDropEggsReload = t.timerDropEggsReload;
  b.timerTakeScaleToQueenReload = t.timerTakeScaleToQueenReload;
  b.recycledChitinSprite = t.recycledChitinSprite;
  b.setDunge(b.Dunge());  // the slowdown follows the template's deceleration
}

eng::ObjectTemplate BuilderTemplate(AddFighting addFighting) {
  return {"Builder", [addFighting = std::move(addFighting)](eng::GameObject& go) {
            // Read when an object is built, not when the template is made, so tuning changed in
            // between still reaches the builders made afterwards.
            const BuilderTemplateTuning& t = AntsTuning::Current().builder;
            go.setTag("Worker");
            auto* b = go.AddComponent<Builder>();
            ApplyBuilderTuning(*b, t);

            AddBodyAndShadow(go, *b, t.bodySprite, t.shadowSprite);
            eng::GameObject* holder = AddPieceHolder(go, *b, t.chitinSprite);
            // The egg picture hangs under the piece holder, so the holder has to exist first. The
            // builder keeps the egg's object, not the component that AddCarried returns.
            b->eggs = AddCarried(*holder, "Egg", t.eggSprite)->gameObject();
            AddContact(go, "Worker", t.contactRadius, b, AntType::WORKER);
            // Last: the fighter takes the contact collider as its body.
            if (addFighting) b->fighting = addFighting(go);
          }};
}

}  // namespace game
