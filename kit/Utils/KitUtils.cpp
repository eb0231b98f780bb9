/*
 * Start-up time is measured against a steady clock, which changes to the wall clock don't move,
 * and the build info is loaded through TextResources.
 */
#include "kit/Utils/KitUtils.h"

#include <chrono>

#include "kit/Utils/TextResources.h"

namespace kit {

namespace {
// Taken while the process starts, before main.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
}  // namespace

float TimeUtils::GetSecondsSinceProcessStarted() {
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - processStart).count();
}

BuildInfoService::BuildInfoService() {
  std::optional<std::string> text = TextResources::Load(BuildInfoFileName);
  // A missing text and one that fails to parse both leave info_ empty.
  if (!text) return;
  info_ = TolvaneUtils::FromJson<kit::BuildInfo>(*text);
}

}  // namespace kit
