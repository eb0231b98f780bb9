#pragma once
// The floating text that tells why a build-mode tap was refused. It shows the
// localized reason over the cell and removes itself after a while of real
// time (build mode keeps the game paused).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace game {

class DestroyText : public eng::MonoBehaviour {
 public:
  // Reasons, by index.
  enum Reason : int { Stone = 0, FillCutsQueenOff = 1, DemolitionCutsQueenOff = 2, TooClose = 3, NotConnected = 4 };

  float lifetime = 1.5f;  // seconds of real time

  // Sets the refusal text of the reason; an index outside the table logs an
  // error line and shows nothing.
  void SetLocal(int index);
  int index() const { return index_; }
  const std::string& text() const { return text_; }

  void Start() override;

  // "Build mode/Refusal N" of the string tables.
  static std::string ReasonKey(int index);
  // The floating text template: a world text with this component.
  static eng::ObjectTemplate Template();

 private:
  int index_ = -1;
  std::string text_;
};

}  // namespace game
