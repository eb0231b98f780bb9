#pragma once
// Small interface behaviours of the level: the saving indicator, the ant
// amount panel's delayed re-layout, a layout refreshed shortly after it
// shows, and the resource particles that fly sugar to its counter and count
// the counter up as they arrive. The delays and flights count real time, so
// they finish while the game is paused (the shop pauses it).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/ILevelSaveNeighbours.h"

namespace game {

// The "saving" mark: shown at every level save, hidden when its animation ends.
class AnimationSaveController : public eng::MonoBehaviour, public ISaveIndicator {
 public:
  eng::Ref<eng::GameObject> anim;
  float showTime = 1.5f;  // seconds of real time the animation lasts
  float left = 0;
  int played = 0;  // the "Once" trigger

  // The mark on a screen canvas of its own, at the middle of the window's top edge.
  static AnimationSaveController* Create();
  void Play() override;
  void Stop();
  void Update() override;
};

// Re-lays a panel out a moment after its texts change, once the new texts
// have their sizes.
class AntAmountPanelAnimation : public eng::MonoBehaviour, public IAntAmountPanel {
 public:
  float time = 0.1f;  // seconds of real time
  eng::Ref<eng::GameObject> panel;
  std::vector<eng::Ref<eng::ui::Text>> antText;  // eight
  std::vector<std::string> Ant;                  // the texts' values, Ant0 .. Ant7
  float waiting = -1;  // real seconds still to wait, -1 for none
  int relaid = 0;

  void SetText();
  void UpdateVerticalFlowLayoutGroup() override;
  void Update() override;
};

// When enabled, re-runs its object's layout 0.1 s of real time later.
class LayoutGroupRefresher : public eng::MonoBehaviour {
 public:
  float waiting = -1;
  void OnEnable() override { waiting = 0.1f; }
  void Update() override;
};

enum class ResourceParticleType : int { Sugar = 0, GoldenTicket = 1, Candy = 2 };

// One flight's arithmetic: how much each particle adds, how many fly, over
// how long.
struct ParticleFlight {
  int gained = 0;
  int step = 1;
  int count = 0;
  float duration = 0;
  static ParticleFlight Plan(int gained);
};

class ResourceParticlesManager : public eng::MonoBehaviour {
 public:
  std::vector<std::string> particleSprites{"ui/icon_sugar", "ui/icon_ticket", "ui/icon_candy"};  // by type
  eng::Ref<eng::ui::RectTransform> startTransform, endTransform;
  eng::Ref<eng::ui::RectTransform> startPosition;  // followed while the flight runs
  int countBefore = 0;
  int rate = 1;
  bool updatePosition = false;
  std::function<void()> callback;
  ResourceParticleType resourceParticleType = ResourceParticleType::Sugar;
  float flightTime = 0.6f;  // seconds of real time one particle flies
  // The sugar before the gain, the real sugar, and the counters' display.
  std::function<int()> sugarCountBefore;
  std::function<int()> sugarCount;
  std::function<void(int)> showSugar;
  int shownSugar = 0;  // what the counters show
  int callbacksRun = 0;
  ParticleFlight flight;

  // The emitter on a screen canvas of its own.
  static ResourceParticlesManager* Create();

  void PlayParticles(eng::ui::RectTransform* start, eng::ui::RectTransform* end, ResourceParticleType type);
  void PlayParticles(eng::ui::RectTransform* start, eng::ui::RectTransform* end, std::function<void()> callback_,
                     ResourceParticleType type);
  void AnyParticleFinished();
  void LastParticleFinished();
  void StopParticles();
  void Update() override;
  bool Flying() const { return emitted_ < flight.count || !particles_.empty(); }

 private:
  struct Particle {
    eng::Ref<eng::ui::RectTransform> rect;
    float age = 0;
  };
  void UpdateSugarCountText(int value);
  void Emit();
  std::vector<Particle> particles_;
  std::vector<eng::Ref<eng::ui::RectTransform>> free_;
  int emitted_ = 0, arrived_ = 0;
  float clock_ = 0;
};

}  // namespace game
