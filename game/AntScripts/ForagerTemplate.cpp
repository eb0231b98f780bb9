/*
 * Builds the template of a forager kind: a name plus a function that fills a fresh object with the
 * caste's component, its tuned values, then body, carried piece, contact circle and sight circle.
 * Loaders and hermits share the loader's tuning, tag and ant type, and the three scout castes
 * share the scout's. The caste component is added first because the later parts link back to it.
 */
#include "game/AntScripts/ForagerTemplate.h"

#include <utility>

#include "engine/physics/Collider2D.h"
#include "game/AntScripts/AntTemplateParts.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/Foragers.h"
#include "game/AntScripts/OverviewTrigger.h"

namespace game {

namespace {

ForagerBase* AddCaste(eng::GameObject& go, AntSubType kind) {
  switch (kind) {
    case AntSubType::Loader: return go.AddComponent<Loader>();
    case AntSubType::Hopper: return go.AddComponent<Hermit>();
    case AntSubType::Adventurer: return go.AddComponent<Adventurer>();
    case AntSubType::Seeker: return go.AddComponent<Seeker>();
    case AntSubType::Cartographer: return go.AddComponent<Cartographer>();
    default: return nullptr;
  }
}

bool IsLoaderKind(AntSubType kind) { return kind == AntSubType::Loader || kind == AntSubType::Hopper; }

}  // namespace

bool IsForagerKind(AntSubType kind) {
  return IsLoaderKind(kind) || kind == AntSubType::Adventurer || kind == AntSubType::Seeker ||
         kind == AntSubType::Cartographer;
}

eng::ObjectTemplate ForagerTemplate(AntSubType kind, AddFighting addFighting) {
  if (!IsForagerKind(kind)) return {};
  const char* name = kind == AntSubType::Loader       ? "Loader"
                     : kind == AntSubType::Hopper     ? "Hermit"
                     : kind == AntSubType::Adventurer ? "Adventurer"
                     : kind == AntSubType::Seeker     ? "Seeker"
                                                      : "Cartographer";
  // The function keeps its own copy of the kind and the fighting callback, but reads the tuning
  // when it runs, so a template made earlier still picks up values set since.
  return {name, [kind, addFighting = std::move(addFighting)](eng::GameObject& go) {
            const ForagerTuning& all = ForagerTuning::Current();
            const bool loader = IsLoaderKind(kind);
            const ForagerTemplateTuning& t = loader ? all.loader : all.scout;
            const BuilderTemplateTuning& carried = AntsTuning::Current().builder;
            const char* tag = loader ? "Loader" : "Scout";
            go.setTag(tag);
            // Not null here, since the kind passed IsForagerKind. A new kind has to go into
            // AddCaste, IsForagerKind and the name choice together, or the next line would use a
            // null pointer.
            ForagerBase* a = AddCaste(go, kind);
            a->antType = loader ? AntType::LOADER : AntType::SCOUT;
            a->antSubType = kind;
            a->ApplyTemplate(t);
            a->piceSmall_2 = carried.piceSmall_2;
            a->piceSmall_4 = carried.piceSmall_4;
            a->chitinSprite = carried.chitinSprite;
            if (auto* scout = dynamic_cast<ScoutBase*>(a)) scout->maxFoodCarringRepeat = t.maxFoodCarringRepeat;
            // A cartographer is also a ScoutBase, so it passes both casts and gets the repeat
            // limit as well as its road values.
            if (auto* carto = dynamic_cast<Cartographer*>(a)) {
              carto->randomPathPointDistance = t.randomPathPointDistance;
              carto->randomPathNoisePositinPoint = t.randomPathNoisePositinPoint;
            }
            AddBodyAndShadow(go, *a, t.bodySprite, t.shadowSprite);
            AddPieceHolder(go, *a, carried.chitinSprite);
            AddContact(go, tag, t.contactRadius, Link<ITriggerAnt>::Of(a), a->antType);

            eng::GameObject* sightObj = TemplateChild(go, "Sight");
            auto* sight = sightObj->AddComponent<eng::CircleCollider2D>();
            // A starting radius: ApplyStats writes the card's vision over it through the
            // overviewTrigger link set below.
            sight->radius = 0.8f;
            auto* overview = sightObj->AddComponent<OverviewTrigger>();
            overview->Parent = a;
            overview->ParentWithFood = a;
            // Null for loaders and hermits, which are no ScoutBase.
            overview->parentScout = dynamic_cast<ScoutBase*>(a);
            overview->foodTrigger = true;
            a->overviewTrigger = sight;
            // Last: the fighting takes the contact circle as its body.
            if (addFighting) a->fighting = addFighting(go);
          }};
}

}  // namespace game
