// Input scripts as --input-script hands them to the engine: any text parses
// to events or to one message per bad line, never to both, and the file
// reads as its text does.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteScratch("fuzz.input", fuzz::Bytes(data, size));
  std::vector<std::string> errors;
  auto script = eng::InputScript::Parse(fuzz::Bytes(data, size), path, errors);
  std::vector<std::string> fileErrors;
  auto fromFile = eng::InputScript::Load(path, fileErrors);
  if (fromFile.has_value() != script.has_value() || fileErrors != errors ||
      (script && fromFile->events().size() != script->events().size()))
    fuzz::Fail("the file reads otherwise than its text");
  if (script && !errors.empty()) fuzz::Fail("a script was accepted with errors: " + errors.front());
  if (!script && errors.empty()) fuzz::Fail("a script was refused without a message");
  if (script) {
    // Events play in file order: times and frames never go back.
    double time = -1;
    std::int64_t frame = -1;
    for (const eng::ScriptedInput& e : script->events()) {
      if (e.frame < 0 && !(std::isfinite(e.time) && e.time >= 0))
        fuzz::Fail("an event at line " + std::to_string(e.line) + " has no time and no frame");
      if (e.time >= 0) {
        if (e.time < time) fuzz::Fail("an event time goes back at line " + std::to_string(e.line));
        time = e.time;
      }
      if (e.frame >= 0) {
        if (e.frame < frame) fuzz::Fail("an event frame goes back at line " + std::to_string(e.line));
        frame = e.frame;
      }
    }
  }
  return 0;
}
