/*
 * Carries the player's settings between the settings file, the toggles and the running audio. init
 * should run before LoadData, as it finds the audio sources that LoadData mutes. BindToggles
 * connects later clicks to the handlers, which change only the live state; SaveData writes it to
 * the file. GraphicsSettings edits the panel's graphics level through a slider.
 */
#include "game/Settings/SettingPanel.h"

#include <stdexcept>

#include "engine/l10n/Localization.h"
#include "engine/services/Log.h"
#include "game/DataBank/DataClases/Settings.h"
#include "game/Sound/SFXManager.h"
#include "kit/Core/Tolvane.h"

namespace game {

void SettingPanel::init() {
  sfxManager = SFXManager::Instance();
  if (SFXManager* sfx = sfxManager.get()) {
    audioSourceUI = sfx->sfxSource;
    audioSourceMusic = sfx->musicSource;
  }
}

namespace {

// Sets the toggle without calling its listeners, so loading the file doesn't run the handlers as
// if the player had clicked.
void Quietly(const eng::Ref<eng::ui::Toggle>& t, bool on) {
  if (eng::ui::Toggle* toggle = t.get()) toggle->SetIsOnWithoutNotify(on);
}
// A panel may lack some toggles; the second argument is the value to use then.
bool IsOn(const eng::Ref<eng::ui::Toggle>& t, bool otherwise) { return t ? t->isOn() : otherwise; }
void Mute(const eng::Ref<eng::AudioSource>& s, bool mute) {
  if (eng::AudioSource* source = s.get()) source->mute = mute;
}

}  // namespace

void SettingPanel::LoadData() {
  std::optional<Menu::Settings> file = Menu::Settings::Load();
  if (!file) return;  // the file layer has reported it
  Quietly(audioSourceUITogle, file->audioSourceUI);
  Quietly(audioSourceMusicTogle, file->audioSourceMusic);
  Quietly(audioSourceEnviromentTogle, file->audioSourceEnviroment);
  // In the menu only the toggles take these four values; the panel's own flags serve a running
  // level.
  if (!isMenu) {
    attackUI = file->attackUI;
    biteUI = file->biteUI;
    earnUI = file->earnUI;
    spendUI = file->spendUI;
  }
  Quietly(attackUITogle, file->attackUI);
  Quietly(biteUITogle, file->biteUI);
  Quietly(earnUITogle, file->earnUI);
  Quietly(spendUITogle, file->spendUI);
  // A damaged value keeps the panel's default and says which it was.
  const std::string where = Menu::Settings::FilePath();
  if (file->graphicsSettings >= 0 && file->graphicsSettings < kGraphicsLevels)
    graphicsSettings = file->graphicsSettings;
  else
    eng::Log::Error(where + ": graphicsSettings " + std::to_string(file->graphicsSettings) +
                    " is not a graphics level (0 to 3); level " + std::to_string(graphicsSettings) + " stays");
  // Before localization is ready the count is 1, so only index 0 passes and a stored 2 would be
  // refused.
  const int languages = eng::Localization::Get().initialized()
                            ? static_cast<int>(eng::Localization::Get().availableLocales().size())
                            : 1;
  if (file->languageIndex >= 0 && file->languageIndex < languages)
    languageIndex = file->languageIndex;
  else
    eng::Log::Error(where + ": languageIndex " + std::to_string(file->languageIndex) +
                    " names no offered language; language " + std::to_string(languageIndex) + " stays");
  if (UI::LanguagePanel* lp = languagePanel.get()) lp->ChangeLocale(languageIndex);
  // The toggles were set silently, so their handlers never ran and the mutes are applied by hand.
  // A mute is the opposite of its toggle.
  Mute(audioSourceUI, !IsOn(audioSourceUITogle, file->audioSourceUI));
  Mute(audioSourceMusic, !IsOn(audioSourceMusicTogle, file->audioSourceMusic));
  SetAudioSourceEnvironment(IsOn(audioSourceEnviromentTogle, file->audioSourceEnviroment));
}

// Reads the file first and changes only the fields below, so whatever else it holds is kept. When
// it doesn't load, nothing is written.
void SettingPanel::SaveData() {
  std::optional<Menu::Settings> file = Menu::Settings::Load();
  if (!file) return;
  file->spendUI = IsOn(spendUITogle, spendUI);
  file->attackUI = IsOn(attackUITogle, attackUI);
  file->biteUI = IsOn(biteUITogle, biteUI);
  file->earnUI = IsOn(earnUITogle, earnUI);
  file->audioSourceUI = IsOn(audioSourceUITogle, true);
  file->audioSourceMusic = IsOn(audioSourceMusicTogle, true);
  file->audioSourceEnviroment = audioSourceEnviroment;
  file->graphicsSettings = graphicsSettings;
  file->languageIndex = languageIndex;
  file->Save();
}

// In the menu the choice stays in the toggle alone, where SaveData reads it.
void SettingPanel::AttackUI(bool on) {
  if (!isMenu) attackUI = on;
}
void SettingPanel::BiteUI(bool on) {
  if (!isMenu) biteUI = on;
}
void SettingPanel::EarnUI(bool on) {
  if (!isMenu) earnUI = on;
}
void SettingPanel::SpendUI(bool on) {
  if (!isMenu) spendUI = on;
}
void SettingPanel::SoundUI(bool on) { Mute(audioSourceUI, !on); }
void SettingPanel::SoundMusic(bool on) { Mute(audioSourceMusic, !on); }

void SettingPanel::SetAudioSourceEnvironment(bool value) {
  // Kept even without a sound manager, because SaveData takes this value from the field and not
  // from the toggle.
  audioSourceEnviroment = value;
  if (SFXManager* sfx = sfxManager.get()) {
    sfx->Volume3DOn = value;
    Mute(sfx->caveSource, !value);
    Mute(sfx->rainSource, !value);
    Mute(sfx->blizzardSource, !value);
  }
}

void SettingPanel::RestorePurchases() {
  // The purchase service refuses a restore before the store was started.
  if (kit::Tolvane::Initialized()) {
    // A refused restore is logged here, so it doesn't stop the glue call below, which runs whether
    // or not the store was started.
    try {
      kit::Tolvane::IAP().RestorePurchases();
    } catch (const std::logic_error& e) {
      eng::Log::Error(std::string("Restore purchases: ") + e.what());
    }
  }
  if (IPurchaseGlue* glue = iap.get()) glue->RestoreNotGetProductsId();
}

void SettingPanel::BindToggles() {
  // The listeners belong to the toggles and may outlive the panel, so they hold a Ref and check it
  // on each change.
  eng::Ref<SettingPanel> self = this;
  auto bind = [&](const eng::Ref<eng::ui::Toggle>& t, void (SettingPanel::*handler)(bool)) {
    if (eng::ui::Toggle* toggle = t.get())
      toggle->onValueChanged.AddListener([self, handler](bool on) {
        if (SettingPanel* p = self.get()) (p->*handler)(on);
      });
  };
  bind(audioSourceUITogle, &SettingPanel::SoundUI);
  bind(audioSourceMusicTogle, &SettingPanel::SoundMusic);
  bind(audioSourceEnviromentTogle, &SettingPanel::SoundEnviroment);
  bind(attackUITogle, &SettingPanel::AttackUI);
  bind(biteUITogle, &SettingPanel::BiteUI);
  bind(earnUITogle, &SettingPanel::EarnUI);
  bind(spendUITogle, &SettingPanel::SpendUI);
}

void GraphicsSettings::SetSlotGraphicsStep() {
  if (!slider || !animator) return;
  // The cast drops the fraction, so 2.7 picks entry 2; a level beyond the list triggers nothing.
  const auto level = static_cast<std::size_t>(slider->value());
  if (level < slotGraphicsStep.size()) animator->SetTrigger(slotGraphicsStep[level]);
}

// Hands the level to the panel only; it reaches the file with the panel's next SaveData.
void GraphicsSettings::Done() {
  SettingPanel* panel = settingPanel.get();
  if (!panel || !slider) return;
  panel->graphicsSettings = static_cast<int>(slider->value());
  if (isMenu) return;
  // In a level the grass is grown again at the new density; the regrowing
  // comes with the surface's plant generator.
  if (IPlantsGenerator* plants = plantsGenerator.get()) plants->RemoveGrass();
}

void GraphicsSettings::OnEnable() {
  // Shows the stored level without notifying, so opening the panel doesn't count as a change by
  // the player.
  if (slider && settingPanel) slider->SetValueWithoutNotify(static_cast<float>(settingPanel->graphicsSettings));
}

}  // namespace game
