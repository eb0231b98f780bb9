#pragma once
// "/ProductQueue.json", at the top of the persistent data folder (not in
// "[menu]", so deleting the menu folder keeps purchases still to be granted).
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/DataBank/DataClases/MenuFile.h"

namespace game::Menu {

struct ProductQueue : MenuFile<ProductQueue> {
  static constexpr char kFile[] = "/ProductQueue.json";

  // Products bought whose goods are still to be granted.
  std::vector<std::string> notGetProductsId;

  // Deletes the file; nothing when there is none.
  static void Delete();

  ANT_RECORD(ProductQueue, notGetProductsId)
};

}  // namespace game::Menu
