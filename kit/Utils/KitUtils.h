#pragma once
// The kit's small utilities: the process clock every start-up timing uses,
// the build's id and source revision, the application state, the platform's
// name and the record parse.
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

struct TolvaneUtils {
  // The platform the kit reports itself on.
  static const char* PlatformName() { return "android"; }
  // The record serialiser's parse of T; empty when the text is not one.
  template <class T>
  static std::optional<T> FromJson(const std::string& text, std::string* why = nullptr) {
    T out;
    if (!eng::json::Read(text, out, why)) return std::nullopt;
    return out;
  }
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
