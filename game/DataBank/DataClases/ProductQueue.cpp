/*
 * Deletes the purchase queue's file, logging a failure instead of throwing.
 */
#include "game/DataBank/DataClases/ProductQueue.h"

#include <filesystem>
#include <system_error>

#include "engine/services/Log.h"

namespace game::Menu {

void ProductQueue::Delete() {
  std::error_code ec;
  // An absent file sets no error, so nothing is logged for it.
  std::filesystem::remove(FilePath(), ec);
  if (ec) eng::Log::Error("ProductQueue: deleting " + FilePath() + " failed: " + ec.message());
}

}  // namespace game::Menu
