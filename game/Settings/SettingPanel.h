#pragma once
// The settings panel of the menu and of a level: sound switches, the kinds
// of floating numbers shown, the graphics level and the language, kept in the
// menu file "/[menu]/Settings.json". The file's state is read at every scene
// start; toggles act at once and reach the file when SaveData runs.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Animator.h"
#include "engine/ui/Selectable.h"
#include "game/Common/IFlowServices.h"
#include "game/Common/IMenuServices.h"
#include "game/Common/ISurfaceServices.h"
#include "game/Common/Link.h"
#include "game/Settings/LanguagePanel.h"
#include "game/Utils/NamedElement.h"

namespace game {

class SFXManager;
class GraphicsSettings;

class SettingPanel : public eng::MonoBehaviour, public ISettingPanel {
 public:
  static constexpr int kGraphicsLevels = 4;

  bool isMenu = false;
  eng::Ref<eng::ui::Toggle> audioSourceUITogle, audioSourceMusicTogle, audioSourceEnviromentTogle;
  eng::Ref<eng::ui::Toggle> attackUITogle, biteUITogle, earnUITogle, spendUITogle;
  eng::Ref<eng::AudioSource> audioSourceUI;
  eng::Ref<eng::AudioSource> audioSourceMusic;
  eng::Ref<SFXManager> sfxManager;
  bool audioSourceEnviroment = true;
  int graphicsSettings = 2;  // 0 to 3
  int languageIndex = 0;
  eng::Ref<UI::LanguagePanel> languagePanel;
  Link<IPurchaseGlue> iap;
  // The level's floating-number flags (outside the menu).
  bool attackUI = true, biteUI = true, earnUI = true, spendUI = true;

  // Binds the sound manager's sources.
  void init();
  void LoadData();
  void SaveData() override;
  void SetLanguageIndex(int index) override { languageIndex = index; }

  // Toggle handlers.
  void AttackUI(bool on);
  void BiteUI(bool on);
  void EarnUI(bool on);
  void SpendUI(bool on);
  void SoundUI(bool on);
  void SoundMusic(bool on);
  void SoundEnviroment(bool on) { SetAudioSourceEnvironment(on); }
  void SetAudioSourceEnvironment(bool value);
  void RestorePurchases();

  // Binds the toggles' handlers (the scene's set-up calls it once).
  void BindToggles();
};

// The graphics level slider of the settings panel.
class GraphicsSettings : public eng::MonoBehaviour {
 public:
  bool isMenu = false;
  eng::Ref<eng::ui::Slider> slider;
  std::vector<std::string> slotGraphicsStep;  // one animator trigger per level
  eng::Ref<eng::Animator> animator;
  std::vector<NamedElementFloat> grassCountKoff;  // one grass density factor per level
  eng::Ref<SettingPanel> settingPanel;
  Link<IPlantsGenerator> plantsGenerator;

  void SetSlotGraphicsStep();
  void Done();
  void OnEnable() override;
};

}  // namespace game
