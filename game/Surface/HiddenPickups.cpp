/*
 * Puts the current world's sugar lumps on the map and pays the player for each one found. `Create`
 * builds the lumps from tuning, and `CheckObjectOnMap` must follow it: it removes those already in
 * the quests record and attaches `CollectSugar` to the rest. A click runs the listeners and then
 * destroys the object. The quests record is the shared state that decides which lumps show and
 * when the set is complete.
 */
#include "game/Surface/HiddenPickups.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "game/DataBank/DataClases/QuestsDB.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {

// These names must match the `world` text of the lumps in the tuning, as `Create` compares the two
// exactly.
const char* WorldName(World w) {
  switch (w) {
    case World::Forest: return "Forest";
    case World::Tropics: return "Tropics";
    case World::Semidesert: return "Semidesert";
    case World::Mountains: return "Mountains";
    case World::Swamp: return "Swamp";
    case World::Tundra: return "Tundra";
    default: return "";
  }
}

// Repeated indices count once, so {3, 3, 7} gives 2 and a doubled entry cannot bring completion
// closer.
int Distinct(const std::vector<int32_t>& found) { return static_cast<int>(std::set<int32_t>(found.begin(), found.end()).size()); }

}  // namespace

void ClickedObject::Clicked() {
  const eng::Vector3 at = transform()->position();
  // The listeners may outlive this object's frame; a copy keeps the call safe.
  const auto listeners = onClicked;
  // Empty functions are skipped because calling one would throw. The object is destroyed
  // afterwards whatever the listeners did with the click.
  for (const auto& f : listeners)
    if (f) f(index, at);
  eng::Destroy(gameObject());
}

// --- tuning ------------------------------------------------------------------------------------

bool PickupsTuning::Validate(std::string& err) const {
  // The comma operator stores the message in `err` first and then returns false.
  if (totalSugarCount < 1) return err = "totalSugarCount must be 1 or more", false;
  if (sugarFromClick < 0 || sugarFromComeplete < 0) return err = "sugarFromClick and sugarFromComeplete must not be negative", false;
  std::set<int> seen;
  // Indices must be unique across all worlds, because the quests record stores the index alone.
  // Two lumps sharing one would both vanish once either was found.
  for (std::size_t i = 0; i < lumps.size(); ++i)
    if (!seen.insert(lumps[i].index).second)
      return err = "lumps[" + std::to_string(i) + "].index " + std::to_string(lumps[i].index) + " is used twice", false;
  return true;
}

std::string PickupsTuning::DefaultPath() { return AssetPath("tuning/pickups.json"); }

namespace {
constexpr CurrentTuning<PickupsTuning> kCurrent("Pick-ups tuning", &PickupsTuning::DefaultPath);
}

const PickupsTuning& PickupsTuning::Current() { return kCurrent.Get(); }
void PickupsTuning::SetCurrent(const PickupsTuning& tuning) { process::tuningInUse<PickupsTuning> = tuning; }
void PickupsTuning::Reset() { process::tuningInUse<PickupsTuning>.reset(); }

// --- the manager -------------------------------------------------------------------------------

ClickedObjectManager* ClickedObjectManager::Create(ManagerReqest& hub, const PickupsTuning& tuning, World world) {
  eng::GameObject* go = eng::GameObject::Create("ClickedObjectManager");
  auto* m = go->AddComponent<ClickedObjectManager>();
  m->managerReqest = &hub;
  m->totalSugarCount = tuning.totalSugarCount;
  m->sugarFromClick = tuning.sugarFromClick;
  m->sugarFromComeplete = tuning.sugarFromComeplete;
  m->offsetHintsText = tuning.offsetHintsText;
  m->questCollected = tuning.questCollected;
  m->questComplete = tuning.questComplete;
  const std::string name = WorldName(world);
  // Lumps of other worlds are skipped here but still count towards `totalSugarCount`, which is
  // copied whole from tuning.
  for (const SugarLump& l : tuning.lumps)
    if (l.world == name) m->AddObject(l.index, ClickedObjectEnum::SUGAR, l.position);
  return m;
}

ClickedObject* ClickedObjectManager::AddObject(int index, ClickedObjectEnum type, eng::Vector2 position) {
  eng::GameObject* go = eng::GameObject::Create("ClickedObject", transform());
  go->transform()->setPosition({position.x, position.y, position.y});
  auto* r = go->AddComponent<eng::SpriteRenderer>();
  r->setSprite("surface/sugar_lump");
  r->sortingOrder = 3;
  go->AddComponent<eng::CircleCollider2D>()->radius = 0.3f;
  auto* o = go->AddComponent<ClickedObject>();
  o->index = index;
  o->type = type;
  // `CheckObjectOnMap` goes through this list, so an object added after that call gets no listener
  // from it.
  objects.emplace_back(o);
  return o;
}

void ClickedObjectManager::CheckObjectOnMap() {
  std::vector<ClickedObject*> sugar;
  // A reference to an object that is gone reads as null and is passed over.
  for (const eng::Ref<ClickedObject>& r : objects)
    if (ClickedObject* o = r.get(); o && o->type == ClickedObjectEnum::SUGAR) sugar.push_back(o);
  if (sugar.empty()) return;
  std::vector<int32_t> found;
  // No file yet: no lump has been found in any game.
  if (Menu::QuestsDB::IsExist()) {
    // On a failed read `found` stays empty and the lumps stay on the map, but `CollectSugar` will
    // not pay or write while the record remains unreadable.
    if (std::optional<Menu::QuestsDB> q = Menu::QuestsDB::Load())
      found = q->sugarsFounded;
    else
      eng::Log::Error("!ClickedObjectManager the quests record does not read; every lump shows");
  }
  // The listener holds a reference that can read as null, not a bare pointer, so a click after the
  // manager is gone does nothing.
  const eng::Ref<ClickedObjectManager> me(this);
  for (ClickedObject* o : sugar) {
    if (std::find(found.begin(), found.end(), o->index) != found.end()) {
      eng::Destroy(o->gameObject());
      continue;
    }
    o->onClicked.push_back([me](int index, eng::Vector3 pos) {
      if (ClickedObjectManager* m = me.get()) m->CollectSugar(index, pos);
    });
  }
}

void ClickedObjectManager::CollectSugar(int index, eng::Vector3 pos) {
  // No file gives a fresh, empty record; a file that does not read gives no record at all. The two
  // must stay apart, since only the first may be written over.
  std::optional<Menu::QuestsDB> q = Menu::QuestsDB::IsExist() ? Menu::QuestsDB::Load() : Menu::QuestsDB{};
  if (!q) {
    // Writing now would replace every lump found before with this one.
    eng::Log::Error("!CollectSugar the quests record does not read; lump " + std::to_string(index) +
                    " is not recorded and nothing is written");
    return;
  }
  // A lump already on record pays nothing, even if it is clicked again.
  if (std::find(q->sugarsFounded.begin(), q->sugarsFounded.end(), index) != q->sugarsFounded.end()) return;
  const int before = Distinct(q->sugarsFounded);
  q->sugarsFounded.push_back(index);
  // Saved before any sugar is paid, so a lump that has been paid for is already on record.
  q->Save();
  // Adding 1 is enough, as the check above showed that this index was not yet in the list.
  const int n = before + 1;

  ManagerReqest* hub = managerReqest.get();
  IFloatingNumbers* numbers = hub ? hub->services.floatingNumbers.get() : nullptr;
  ISugarWallet* wallet = hub ? hub->services.sugarWallet.get() : nullptr;
  // The completion reward replaces the click reward and is paid only when the count hits the
  // total: with a total of 10, the tenth lump pays `sugarFromComeplete` alone.
  const bool completes = n == totalSugarCount;
  const int pay = completes ? sugarFromComeplete : sugarFromClick;
  // Wallet and numbers are each optional; a missing one skips only its own part, and the find
  // stays recorded.
  if (wallet) wallet->AddSugarCountWithSaveCurrent(pay);
  if (numbers) {
    numbers->AddNumber(pos, pay, UIType::earnUI, IconType::Sugar, true);
    // Capped so that a record with more finds than the total, say 11 of 10, still reads "10/10".
    const int shown = std::min(n, totalSugarCount);
    numbers->AddClickedText(pos + offsetHintsText, std::to_string(shown) + "/" + std::to_string(totalSugarCount),
                            n < totalSugarCount ? questCollected : questComplete);
  }
  // The manager's own `sounds` comes first, with the shared instance as the fallback.
  SFXManager* s = sounds.get() ? sounds.get() : SFXManager::Instance().get();
  if (s) s->PlaySound2D("Sugar Collected");
}

}  // namespace game
