#include "game/AntScripts/BuilderTemplate.h"

#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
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

namespace {

eng::GameObject* Child(eng::GameObject& parent, const char* name) {
  return eng::GameObject::Create(name, parent.transform());
}

eng::SpriteRenderer* Picture(eng::GameObject& go, const std::string& sprite, int order) {
  auto* r = go.AddComponent<eng::SpriteRenderer>();
  r->setSprite(sprite);
  r->sortingOrder = order;
  return r;
}

}  // namespace

eng::ObjectTemplate BuilderTemplate(AddFighting addFighting) {
  return {"Builder", [addFighting = std::move(addFighting)](eng::GameObject& go) {
            const BuilderTemplateTuning& t = AntsTuning::Current().builder;
            go.setTag("Worker");
            auto* b = go.AddComponent<Builder>();
            ApplyBuilderTuning(*b, t);

            eng::GameObject* body = Child(go, "Body");
            Picture(*body, t.bodySprite, 10);
            b->BodyTransform = body->transform();
            eng::GameObject* shadow = Child(go, "Shadow");
            Picture(*shadow, t.shadowSprite, 9);
            b->shadowObj = shadow->transform();

            eng::GameObject* holder = Child(go, "PieceHolder");
            b->piceContainer = holder->transform();
            eng::GameObject* piece = Child(*holder, "Piece");
            piece->transform()->setLocalPosition({0, 0.04f, 0});
            b->resourcesSprite = Picture(*piece, t.chitinSprite, 11);
            b->resourcs = piece;
            piece->SetActive(false);
            eng::GameObject* egg = Child(*holder, "Egg");
            egg->transform()->setLocalPosition({0, 0.04f, 0});
            Picture(*egg, t.eggSprite, 11);
            b->eggs = egg;
            egg->SetActive(false);

            eng::GameObject* contact = Child(go, "Contact");
            contact->setTag("Worker");
            auto* circle = contact->AddComponent<eng::CircleCollider2D>();
            circle->radius = t.contactRadius;
            auto* trigger = contact->AddComponent<AntTrigger>();
            trigger->antObj = &go;
            trigger->ant = b;
            trigger->type = AntType::WORKER;
            // Last: the fighter takes the contact collider as its body.
            if (addFighting) b->fighting = addFighting(go);
          }};
}

}  // namespace game
