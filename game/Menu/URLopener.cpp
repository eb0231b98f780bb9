/*
 * Hands an address to the device's browser service, labelled with the owning object's name for its
 * messages.
 */
#include "game/Menu/URLopener.h"

#include "engine/core/GameObject.h"
#include "engine/services/Device.h"

namespace game {

bool URLopener::OpenThisURL(const std::string& url) {
  const std::string on = gameObject() ? gameObject()->name() : std::string("no object");
  return eng::Device::OpenURL(url, "URLopener on '" + on + "'");
}

}  // namespace game
