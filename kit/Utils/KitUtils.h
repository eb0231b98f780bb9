#pragma once
// The kit's small utilities: the process clock every start-up timing uses,
// the build's id and source revision, and the application state.
#include <optional>
#include <string>

#include "engine/json/Record.h"

namespace kit {

struct TimeUtils {
  static constexpr char LoggerOrigin[] = "TimeUtils";
  // Seconds since the process started, from a clock taken at process start.
  static float GetSecondsSinceProcessStarted();
};

struct ApplicationUtils {
  static constexpr char LoggerOrigin[] = "ApplicationUtils";
  // On this platform the application always counts as active.
  static bool IsUIApplicationStateActive() { return true; }
};

struct BuildInfo {
  std::string Id;
  std::string GitRef;
  ANT_RECORD(BuildInfo, Id, GitRef)
};

class IBuildInfoService {
 public:
  virtual ~IBuildInfoService() = default;
  virtual bool IsAvailable() const = 0;
  // Empty unless available.
  virtual const std::optional<kit::BuildInfo>& BuildInfo() const = 0;
};

// Reads "TolvaneBuildInfo" once, when built.
class BuildInfoService : public IBuildInfoService {
 public:
  static constexpr char BuildInfoFileName[] = "TolvaneBuildInfo";
  BuildInfoService();
  bool IsAvailable() const override { return info_.has_value(); }
  const std::optional<kit::BuildInfo>& BuildInfo() const override { return info_; }

 private:
  std::optional<kit::BuildInfo> info_;
};

}  // namespace kit
