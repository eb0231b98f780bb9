/*
 * Turns the level's unlocks into visible buttons and marks, and remembers which have happened.
 * Flags of the current level sit in members: Save copies them into a record, and Load replays the
 * button unlocks through the same methods that play uses, with sound off. Flags that outlast a
 * level are read from the road map again for each use, so a change starts from what the file
 * holds. Start covers what the road map and the perk state decide, Load what the level's record
 * decides.
 */
#include "game/Scenes/Hints.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Perks.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/Save.h"
#include "game/Sound/SFXManager.h"

namespace game {

namespace {

void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
  if (eng::GameObject* g = go.get()) g->SetActive(shown);
}

// Asks for the object's own switch, not its visibility: a mark under a hidden button still counts
// as shown. An unset reference counts as not shown.
bool Shown(const eng::Ref<eng::GameObject>& go) {
  const eng::GameObject* g = go.get();
  return g && g->activeSelf();
}

// Reads the road map, lets `change` edit it and writes it back. A failed read
// changes nothing and writes nothing: writing defaults over an unreadable file
// would lose every lifetime flag the player has.
template <class F>
void ChangeRoadMap(const char* what, F&& change) {
  std::optional<Menu::RoadMap> road = Menu::RoadMap::Load();
  if (!road) {
    eng::Log::Error(std::string("Hints: the road map did not read; ") + what + " is not written");
    return;
  }
  // `change` returns false to say it edited nothing, which spares the write.
  if (change(*road)) road->Save();
}

}  // namespace

void Hints::Start() {
  // The perk button comes with any perk progress, its mark with any perk hint.
  bool progress = false, hint = false;
  for (const PerkEnum p : StatePerks()) {
    progress = progress || PerkOpenInt::Counter(p) > 0 || PerkBool::Flag(p);
    hint = hint || PerkHintsRender::Flag(p);
  }
  AddPerkButton(progress);
  HintsPerkButton(hint);
  std::optional<Menu::RoadMap> road = Menu::RoadMap::Load();
  if (!road) {
    eng::Log::Error("Hints: the road map did not read; the lasting unlocks are not shown");
    return;
  }
  // The first two flags record a finished mark, so the mark shows while they are false; the third
  // records an unlock, so the button shows once it is true.
  if (!road->scoutPanelUnlocked) SetShown(scoutPanelAttentionMark, true);
  if (!road->hintsWorkshopBuildingbool) SetShown(hintsWorkshopBuilding, true);
  if (road->workshopButtonbool) SetShown(workshopButton, true);
}

void Hints::RenderThreehangredAntsHint() {
  if (threehangredAntsHint) return;
  threehangredAntsHint = true;
  SetShown(limitAntPanel, true);
  ++limitAntPanelPressed;
}

void Hints::AddButtonImpruvmentPanel(bool sound) {
  SetShown(improvementButton, true);
  HintsImpruvmentPanel(true);
  improvementButtonbool = true;
  if (sound) Play("Button Unlocked");
}

void Hints::AddChitinPanel(bool sound) {
  // Shown before the flag is tested, because Load sets the flag first and relies on this call to
  // bring the panel back.
  SetShown(chitinPanel, true);
  if (chitinCounterButtonBool) return;
  chitinCounterButtonBool = true;
  if (sound) Play("Button Unlocked");
}

void Hints::AddButtonWorkshopBuilding(bool sound) {
  if (Shown(workshopButton)) return;
  SetShown(workshopButton, true);
  std::optional<Menu::RoadMap> road = Menu::RoadMap::Load();
  if (!road) {
    eng::Log::Error("Hints: the road map did not read; the workshop button's unlock is not written");
    return;
  }
  // Already unlocked in the road map: the button is back, but without mark, write or sound.
  if (road->workshopButtonbool) return;
  HintsBuildMod(true);
  road->workshopButtonbool = true;
  road->Save();
  if (sound) Play("Button Unlocked");
}

void Hints::HintsImpruvmentPanel(bool show) {
  SetShown(hintsImpruvmentPanel, show);
  hintsImpruvmentPanelbool = show;
}

void Hints::HintsBuildMod(bool show) {
  SetShown(hintsBuildMod, show);
  hintsBuildModbool = show;
}

void Hints::HintsPerkButton(bool show) {
  if (show) {
    SetShown(hintsPerkButton, true);
    return;
  }
  // A request to hide the mark is refused while the perk screen still reports a hint; with no
  // callback bound it is granted.
  if (!perkHintsActive || !perkHintsActive()) SetShown(hintsPerkButton, false);
}

void Hints::AddPerkButton(bool active) { SetShown(perkButton, active); }

void Hints::ScoutPanelOpened() {
  if (!Shown(scoutPanelAttentionMark)) return;
  SetShown(scoutPanelAttentionMark, false);
  ChangeRoadMap("the scout panel's unlock", [](Menu::RoadMap& r) {
    r.scoutPanelUnlocked = true;
    return true;
  });
}

void Hints::RemoveWorkshopButtonAttentionMark() {
  if (!Shown(hintsWorkshopBuilding)) return;
  SetShown(hintsWorkshopBuilding, false);
  ChangeRoadMap("the workshop mark's removal", [](Menu::RoadMap& r) {
    r.hintsWorkshopBuildingbool = true;
    return true;
  });
}

void Hints::ShowRateUs() {
  const game::Save* s = save.get();
  if (!s || s->gameMode != EnumGameMode::Standard) return;
  bool ask = false;
  // The flag is saved when the question is scheduled, not when it appears. On Mountains with
  // showedInMounts false it becomes true and the panel follows ten seconds later; a second call
  // there finds it true and stops. Worlds other than these two leave `shown` null, and an
  // unreadable road map leaves `ask` false.
  ChangeRoadMap("the rate-us prompt", [&](Menu::RoadMap& r) {
    if (r.dontShowRateUs || r.onInterstitial) return false;
    bool* shown = nullptr;
    if (s->worldName == World::Mountains) shown = &r.showedInMounts;
    if (s->worldName == World::Tropics) shown = &r.showedInTropics;
    if (!shown || *shown) return false;
    *shown = true;
    ask = true;
    return true;
  });
  if (ask) Invoke("RateUs", kRateUsDelay, [this] { rateUSShowPanel(); });
}

void Hints::rateUSShowPanel() {
  const ManagerReqest* hub = managerReqest.get();
  if (ISceneController* scene = hub ? hub->manager.get() : nullptr)
    scene->Set_0_Timescale();
  else
    eng::Time::setTimeScale(0);
  SetShown(rateUS, true);
  ++rateUSPressed;
}

void Hints::RateUS() {
  ChangeRoadMap("the rate-us answer", [](Menu::RoadMap& r) {
    r.dontShowRateUs = true;
    return true;
  });
  eng::Device::OpenURL(storePage);
}

DB::HintsDB Hints::Save() const {
  DB::HintsDB r;
  r.improvementButtonbool = improvementButtonbool;
  r.chitinCounterButtonBool = chitinCounterButtonBool;
  r.hintsImpruvmentPanelbool = hintsImpruvmentPanelbool;
  // Not carried by the record: Start works the perk mark out from the perk flags.
  r.hintsPerkButtonbool = false;
  r.hintsBuildModbool = hintsBuildModbool;
  r.threehangredAntsHint = threehangredAntsHint;
  return r;
}

void Hints::Load(const DB::HintsDB& r) {
  improvementButtonbool = r.improvementButtonbool;
  chitinCounterButtonBool = r.chitinCounterButtonBool;
  if (improvementButtonbool) AddButtonImpruvmentPanel(false);
  if (chitinCounterButtonBool) AddChitinPanel(false);
  // Must follow the Add calls, which switch the upgrade mark on. With the button saved as true and
  // its mark as false, the call above sets the mark's flag to true, this line puts false back and
  // the HintsImpruvmentPanel call below hides the mark.
  hintsImpruvmentPanelbool = r.hintsImpruvmentPanelbool;
  hintsBuildModbool = r.hintsBuildModbool;
  threehangredAntsHint = r.threehangredAntsHint;
  HintsImpruvmentPanel(hintsImpruvmentPanelbool);
  HintsBuildMod(hintsBuildModbool);
}

void Hints::Play(const std::string& sound) const {
  if (playSound) {
    playSound(sound);
    return;
  }
  if (SFXManager* s = SFXManager::Instance().get()) s->PlaySound2D(sound);
}

}  // namespace game
