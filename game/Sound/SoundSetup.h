#pragma once
// The sound objects the first scene holds: the sound manager with its flat,
// cave and rain sources and the sound groups of assets/audio/sound_groups.json,
// and the music manager with its looping source and the clips of
// assets/audio/music.json. Both then live across scene loads.
#include "game/Sound/MusicManager.h"
#include "game/Sound/SFXManager.h"

namespace game {

struct SoundObjects {
  SFXManager* sfx = nullptr;
  MusicManager* music = nullptr;
};

SoundObjects CreateSoundManagers();

}  // namespace game
