/*
 * The builders' side of a workshop upgrade is two chitin counters: one is checked before more
 * chitin is taken, and both are lowered when a bundle is paid.
 */
#include "standins/AntStandIns.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/Attacker.h"
#include "game/AntScripts/WarriorTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/AntScripts/BuilderTemplate.h"
#include "game/AntScripts/Defenders.h"
#include "game/AntScripts/ForagerTemplate.h"
#include "game/AntScripts/ForagerTuning.h"
#include "game/AntScripts/Foragers.h"
#include "game/Common/IHatchling.h"
#include "game/Common/RecordRead.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/Grid/CellManager.h"
#include "game/Common/IAnts.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

// --- counters, statistics, end screens, numbers --------------------------------------------------

// --- the upgrade and the queen's fighting ------------------------------------------------------------

bool UpgradeStandIn::CheckValidTask() const {
  const ManagerReqest* h = hub.get();
  const CellManager* cm = h ? h->cellManager.get() : nullptr;
  // The certificates must stay below both the request and the number of workshop slots: with a
  // request of 10 and 6 slots, 5 certificates pass and 6 do not. A missing hub or grid manager
  // gives false.
  return h && cm && certificateChitin < request && !h->ListOfWorkshop.empty() &&
         certificateChitin < static_cast<int>(h->totalWorkshopSlots.size()) && cm->coffUpdate > 0 &&
         !h->ListOfWarehousesChitinFull.empty();
}

void UpgradeStandIn::AddChitin() {
  // Both counters drop by 4 and stop at zero: request 10 with 4 certificates becomes 6 with 0, and
  // request 3 becomes 0.
  request = std::max(0, request - 4);
  certificateChitin = std::max(0, certificateChitin - 4);
  ++paidBundles;
}

}  // namespace game
