#pragma once
// The worker-priority panel as other controls reach it: the room panel's
// priority button and the level's own Workers button open it.
namespace game {

class IWorkerPriorety {
 public:
  virtual ~IWorkerPriorety() = default;
  virtual void OpenPanel() = 0;
  virtual void ClosePanel() = 0;
  virtual bool PanelOpen() const = 0;
};

}  // namespace game
