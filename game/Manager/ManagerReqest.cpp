#include "game/Manager/ManagerReqest.h"

#include <algorithm>

namespace game {

bool ListHas(const CellList& list, CellIndex c) { return std::find(list.begin(), list.end(), c) != list.end(); }

void ListAddOnce(CellList& list, CellIndex c) {
  if (!ListHas(list, c)) list.push_back(c);
}

void ListRemove(CellList& list, CellIndex c) { std::erase(list, c); }

void ManagerReqest::Awake() { instance = this; }

void ManagerReqest::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

}  // namespace game
