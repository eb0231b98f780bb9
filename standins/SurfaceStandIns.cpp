/*
 * Turns the placed food and bush entries into game objects and appends their resulting positions
 * to the caller's list.
 */
#include "standins/SurfaceStandIns.h"

#include "game/Manager/ManagerReqest.h"
#include "game/Surface/SurfaceWorld.h"

namespace game {

void FoodGeneratorStandIn::Generate(std::vector<eng::Vector3>& foodPos) {
  FoodPointSystem* p = points.get();
  ManagerReqest* h = hub.get();
  if (!p || !h) return;
  const SurfaceTuning& t = SurfaceTuning::Current();
  for (const PlacedFood& f : placed) {
    // A negative index would wrap to a huge value here, so the size checks below reject it too.
    const std::size_t i = static_cast<std::size_t>(f.templateIndex);
    eng::GameObject* go = nullptr;
    if (f.kind == "food" && i < t.foods.size())
      go = PlaceFood(*p, *h, t.foods[i], f.templateIndex, f.position, f.stage)->gameObject();
    else if (f.kind == "bush" && i < t.bushes.size())
      go = PlaceBush(*p, *h, t.bushes[i], f.templateIndex, f.position)->gameObject();
    // An unknown kind or out-of-range index leaves go null and adds nothing.
    if (go) foodPos.push_back(go->transform()->position());
  }
}

}  // namespace game
