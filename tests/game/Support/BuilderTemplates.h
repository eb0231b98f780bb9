#pragma once
// The ant templates as the ants' own tests need them: the builder's, with
// its fighting, as an object the egg queue and a carried egg can
// hold. In a level the start-up and save component answers these look-ups.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/Common/IAntServices.h"
#include "game/Scenes/Save.h"
#include "game/FightSystem/AntFightingTemplates.h"

namespace gametest {

class BuilderTemplates : public eng::MonoBehaviour, public game::IAntTemplates {
 public:
  eng::Ref<game::ManagerReqest> hub;

  eng::Ref<eng::GameObject> FindAntIfType(game::AntSubType kind) override {
    if (kind != game::AntSubType::Builder) return {};
    if (eng::GameObject* go = builder_.get()) return go;
    eng::GameObject* go = eng::GameObject::Create("BuilderTemplate", transform());
    auto* t = go->AddComponent<game::AntTemplateObject>();
    t->kind = kind;
    // The ant it builds reports to the hub, as a level's does.
    const eng::ObjectTemplate builder = game::BuilderWithFighting();
    t->build = {builder.name, [builder, link = hub](eng::GameObject& ant) {
                  builder.build(ant);
                  if (auto* b = ant.GetComponent<game::BuilderBase>()) b->managerReqest = link;
                }};
    builder_ = go;
    return go;
  }
  eng::ObjectTemplate BuildOf(const eng::GameObject* antTemplate) const override {
    return game::Save::BuildOfTemplate(antTemplate);
  }
  game::AntSubType KindOf(const eng::GameObject* antTemplate) const override {
    const auto* t = antTemplate ? antTemplate->GetComponent<game::AntTemplateObject>() : nullptr;
    return t ? t->kind : game::AntSubType::Default;
  }

 private:
  eng::Ref<eng::GameObject> builder_;
};

}  // namespace gametest
