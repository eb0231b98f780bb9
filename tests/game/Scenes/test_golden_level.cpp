// A whole level against its golden text: a new forest level from seed 7, the
// build-mode dig script played, five minutes of frames as the headless app
// runs them, and then every save record of the level, byte for byte as the
// levelrecords tool wrote them into golden/. A change of behaviour anywhere in
// the level (generation, the grid, build mode, the builders' choices and
// walks, the records themselves) shows up as a changed line. When a change is
// meant, write the file again:
//   build/levelrecords --seed 7 --seconds 300 --input-script tests/scripts/build_mode_dig.input
//       --world Forest > tests/game/Scenes/golden/forest_seed7_build_mode_300s.txt
#include <gtest/gtest.h>
#include "SourceDir.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "tests/game/Scenes/LevelRecords.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(GoldenLevel, TheForestBuildModeRunGivesTheGoldenRecords) {
  const std::string source = ANT_SOURCE_DIR;
  const std::string goldenPath = source + "/tests/game/Scenes/golden/forest_seed7_build_mode_300s.txt";
  std::ifstream file(goldenPath, std::ios::binary);
  ASSERT_TRUE(file) << "cannot read " << goldenPath;
  std::stringstream golden;
  golden << file.rdbuf();

  eng::Log::SetEcho(false);
  levelrecords::LevelRun run;
  run.seed = 7;
  run.seconds = 300;
  run.inputScript = source + "/tests/scripts/build_mode_dig.input";
  run.world = game::World::Forest;
  const levelrecords::LevelRecords r = levelrecords::RunLevel(run);
  eng::Log::SetEcho(true);
  ASSERT_TRUE(r.ok) << r.failure;
  EXPECT_EQ(r.frames, 18000u);
  EXPECT_TRUE(r.errorLines.empty()) << r.errorLines.front();

  const std::string text = levelrecords::Text(r);
  if (text == golden.str()) return;
  const std::vector<std::string> want = Lines(golden.str()), got = Lines(text);
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  ADD_FAILURE() << "the records differ from " << goldenPath << " first at line " << i + 1 << " (" << got.size()
                << " lines, golden " << want.size() << ")\n  golden: "
                << (i < want.size() ? want[i] : "<end>") << "\n  now:    " << (i < got.size() ? got[i] : "<end>");
}

}  // namespace
