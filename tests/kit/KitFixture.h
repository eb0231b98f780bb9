#pragma once
// A fresh process for the kit: its own data folder and settings store, no
// kit state left from another test, the engine, and the lines logged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "kit/Core/Tolvane.h"
#include "kit/Utils/TextResources.h"

namespace kittest {

class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "antkit-XXXXXX").string();
    if (mkdtemp(tmpl.data())) folder = tmpl;
    eng::DataFolder::SetPath(folder);
    eng::PlayerPrefs::Reset();
    kit::Tolvane::Reset();
    kit::TextResources::Reset();
    kit::standin::ResetSettings();
    kit::AnrWatchdog::Native() = [](int) { return false; };
  }
  ~KitTest() override {
    kit::ResetSdks();
    engine.reset();
    kit::Tolvane::Reset();
    kit::TextResources::Reset();
    kit::standin::ResetSettings();
    kit::AnrWatchdog::Native() = [](int) { return false; };
    eng::PlayerPrefs::Reset();
    eng::DataFolder::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // The kept copy of the remote configuration the platform client applies.
  std::filesystem::path CopyFile() const {
    return folder / kit::Pellory::CopyName("standin-game-id", eng::Device::appVersion());
  }
  void KeepRemoteConfig(const std::string& text) { std::ofstream(CopyFile(), std::ios::binary) << text; }

  kit::Tolvane* CreateKit() { return eng::GameObject::Create("Tolvane")->AddComponent<kit::Tolvane>(); }
  // Start-up takes one step per frame, steps 1 to 11 after the creation's
  // step 0, and the advert step waits for its consent step to hand over.
  kit::Tolvane* StartKit() {
    kit::Tolvane* t = CreateKit();
    for (int i = 0; i < 600 && !kit::Tolvane::Initialized(); ++i) Frames(1);
    return t;
  }
  void Frames(int n, float dt = 1.0f / 60) { engine->RunFrames(n, dt); }

  bool Logged(eng::LogLevel level, const std::string& text) const { return log.Contains(level, text); }

  std::filesystem::path folder;
  eng::LogCapture log;
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
};

}  // namespace kittest
