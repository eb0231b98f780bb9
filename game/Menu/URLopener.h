#pragma once
// A control that shows a web page: the address set in the scene (Open), or
// one the control passes (OpenThisURL), opened with the device's browser.
// The device takes only plain http:// and https:// addresses; anything else
// is refused with one error line naming this object, and nothing opens.
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class URLopener : public eng::MonoBehaviour {
 public:
  std::string URL;

  // Whether the page was handed to the browser.
  bool Open() { return OpenThisURL(URL); }
  bool OpenThisURL(const std::string& url);
};

}  // namespace game
