#pragma once
// Game-flow services the hub and the cells use: sounds, the play statistics,
// the tutorial, and the settings and language panels. The sound manager and
// the statistics are reached through their static instances, the panels
// through the hub's scene references.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Manager/GridLinks.h"

namespace game {

class ISoundService {
 public:
  virtual ~ISoundService() = default;
  // The sound manager of the running game; unset plays nothing.
  static inline Link<ISoundService> instance;

  virtual void PlaySound2D(const std::string& name) = 0;
  // Rooms and cells pass depth -100.
  virtual void PlaySound3D(const std::string& name, eng::Vector3 position) = 0;
  virtual void ExitDungeon() = 0;
  virtual void PauseAudioSources() = 0;
};

// The level's play statistics (`GameDataClass`); this part of the game only
// adds to them.
class ILevelStatistics {
 public:
  virtual ~ILevelStatistics() = default;
  static inline Link<ILevelStatistics> instance;

  virtual void AddExcavated() = 0;
  virtual void AddFilled() = 0;
};

// The tutorial (`Training`).
class ITraining {
 public:
  virtual ~ITraining() = default;
  // Replaces the hub's deck with the fixed tutorial deck.
  virtual void LoadTrainingDeck() = 0;
};

class ISettingPanel {
 public:
  virtual ~ISettingPanel() = default;
  virtual void SetLanguageIndex(int index) = 0;
  // Writes the settings file.
  virtual void SaveData() = 0;
};

struct LanguageEntry {
  int languageIdx = 0;
  std::string image;  // the sprite the entry shows
};

// A language choice panel (the settings' or the tutorial's).
class ILanguagePanel {
 public:
  virtual ~ILanguagePanel() = default;
  virtual bool IsShown() const = 0;
  virtual std::vector<LanguageEntry>& Languages() = 0;
  virtual const std::string& SpriteOn() const = 0;
  virtual const std::string& SpriteOff() const = 0;
  virtual void SetActive(bool active) = 0;
  virtual void SetLocalID(int id) = 0;
};

}  // namespace game
