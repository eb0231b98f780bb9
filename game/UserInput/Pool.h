#pragma once
// The level's floating numbers and the holders of fighters' status icons.
// A number rises over the place where something happened (damage, bites,
// gains, spending) and fades; its object comes from a free list and goes back
// to it at the end of its animation, so fights and foraging create none
// after the first few. The player switches four categories off in the
// settings. Stun holders are lent to fighters and given back when they die.
// Also the one-off double text of a tapped pick-up.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IFightServices.h"
#include "game/Common/Link.h"

namespace game {

class Pool;

// The icons beside a number, by the values of IconType, with the three that
// only the pool names.
inline constexpr IconType kIconFood = static_cast<IconType>(1);
inline constexpr IconType kIconRecicleChitin = static_cast<IconType>(3);
inline constexpr IconType kIconCandy = static_cast<IconType>(8);

// The pool's authored values (assets/tuning/floating_numbers.json).
struct PoolTuning {
  float numberNoiseX = 0.25f;     // sideways jitter of most numbers, world units
  float numberLifetime = 0.9f;    // seconds of game time a number shows
  float numberRise = 0.6f;        // how far it rises meanwhile
  float characterSize = 0.012f;   // world size of the numbers' font steps
  int fontSize = 28;
  float clickedTextLifetime = 1.6f;  // the tapped pick-up's double text

  ANT_RECORD(PoolTuning, numberNoiseX, numberLifetime, numberRise, characterSize, fontSize, clickedTextLifetime)
  bool Validate(std::string& err) const;
  static const PoolTuning& Current();
  static void SetCurrent(const PoolTuning& tuning);
  static void Reset();
  static std::string DefaultPath();
};

// A number object: its world-space text and its icon, with the rise-and-fade
// animation that hands it back at its end.
class DamageText : public eng::MonoBehaviour {
 public:
  eng::Ref<eng::GameObject> icon;  // a sprite renderer beside the text
  eng::Ref<eng::TextMesh> tmpro;
  eng::Color color = eng::Color::white();
  float age = 0, lifetime = 0.9f, rise = 0.6f;
  eng::Vector3 start;

  // The sign and amount in the colour; the icon shown with the sprite (or
  // empty) when `showIcon`, else hidden.
  void Create(eng::Transform* parent, const std::string& sign, int damage, const eng::Sprite* sprite, bool showIcon,
              eng::Color c);
  void Update() override;
};

// The end of a number's animation gives it back to the pool that made it.
class PoolManager : public eng::MonoBehaviour {
 public:
  eng::Ref<Pool> pool;
  void PoolVoid();
};

// A fighter's status-icon holder: kept upright, on the same side of the
// creature whichever way its sprite faces.
class EffectsGUI : public eng::MonoBehaviour, public IEffectsGUI {
 public:
  eng::Ref<eng::GameObject> parent;  // the holder's visible object
  eng::Ref<eng::SpriteRenderer> _spriteRenderer;
  eng::Ref<eng::Transform> _effectList;
  // The animator's triggers as they were fired, and the pop of "Appear".
  int appeared = 0, loaded = 0;
  float pop = 0;

  eng::GameObject* EffectObject() const override { return gameObject(); }
  void Appear() override;
  void Load() override;
  void SetSpriteRenderer(eng::SpriteRenderer* sprite, eng::Transform* effectList) override;
  void ResetSpriteRendere();
  void Update() override;
};

// A one-off text (the tapped pick-up's value over its description): not
// pooled, it destroys itself at the end of its animation.
class NoPoolActionText : public eng::MonoBehaviour {
 public:
  eng::Ref<eng::TextMesh> text;
  eng::Ref<eng::TextMesh> description;
  float age = 0, lifetime = 1.6f;
  void ShowDoubletext(const std::string& textValue, const std::string& discription);
  void DestroyTextObject();
  void Update() override;
};

class Pool : public eng::MonoBehaviour, public IFloatingNumbers, public IFightEffects {
 public:
  std::vector<eng::Ref<DamageText>> masUseNumber;      // on show
  std::vector<eng::Ref<DamageText>> masDontUseNumber;  // free
  // The icons by IconType (Default has none).
  std::string IconFood = "ui/icon_food", IconChitin = "ui/icon_chitin", IconRecicleChitin = "ui/icon_recycle_chitin",
              IconEggs = "ui/icon_eggs", IconHeart = "ui/icon_heart", IconCrit = "ui/icon_crit_star",
              IconSugar = "ui/icon_sugar", IconCandy = "ui/icon_candy";
  PoolTuning tuning = PoolTuning::Current();
  float numberNoiseX = tuning.numberNoiseX;
  // The settings' four switches.
  bool attackUI = true, biteUI = true, earnUI = true, spendUI = true;
  std::vector<eng::Ref<EffectsGUI>> effectsActiveObjects;       // free, parked under the pool
  std::vector<eng::Ref<EffectsGUI>> effectsDisactivatedObjects;  // lent out
  int numbersMade = 0;   // number objects ever made
  int numbersShown = 0;  // numbers shown
  // The numbers' own generator: where a number floats is no part of the
  // game, so it leaves the level's generator to the game.
  std::mt19937 random{20240617u};

  // Reads the four switches from the settings file; one that does not read
  // leaves them on.
  void LoadSettings();

  // --- the six ways of showing a number ---
  void AddNumber(eng::Vector3 pos, int damage, eng::Color color, UIType UItype, float radius, IconType textIcon,
                 bool isPositive) override;
  // Warriors hitting an enemy base: white, over the upper half of a disc.
  void AddNumber(eng::Vector3 pos, int damage, float radius);
  void AddNumber(eng::Vector3 pos, int damage, eng::Color color, IconType iconType) override;
  void AddNumber(eng::Vector3 pos, int damage, UIType UItype, IconType textIcon, bool isPositive) override;
  void AddNumber(eng::Vector3 pos, int damage, UIType UItype, bool isPositive) override;
  // Shown whatever the settings say (tapped sugar, endless rewards).
  void AddNumberClickedText(eng::Vector3 pos, int damage, IconType iconType);
  void AddClickedText(eng::Vector3 position, const std::string& value, const std::string& description) override;

  // --- effect holders ---
  Link<IEffectsGUI> GetEffect(eng::Transform* effectParent) override;
  void DeactivateEffect(IEffectsGUI* effect) override;

  void RemuveNumber(DamageText* number);
  bool CheckUISettings(UIType UItype) const;
  // Null for Default and for a value outside the enumeration (logged).
  const eng::Sprite* GetIcon(IconType textIcon) const;
  // A uniform point of the disc of the radius.
  static eng::Vector2 GetRandomPosInSpawnArea(float radius, const std::function<double()>& random);

 private:
  void Show(eng::Vector3 pos, const std::string& sign, int damage, const eng::Sprite* icon, bool showIcon,
            eng::Color color);
  eng::Vector3 Jittered(eng::Vector3 pos);
  eng::Vector3 InDisc(eng::Vector3 pos, float radius);
};

}  // namespace game
