/*
 * Answers analytics calls locally: starts and events are only recorded, while the advertising id
 * is read from the scripted settings. determineAdvertisingInfo raises a flag, then stores the id
 * and lowers the flag, at once or on the worker; callers watch CheckIdfa and then take IDFA.
 */
#include "kit/StandIns/PelloryNative.h"

namespace kit {

void PelloryNativeStandIn::Init(const std::string& appToken, const std::string& gameId) {
  // The token is a credential: the record says only whether one was given.
  recorder.Record("Init", {appToken.empty() ? "" : "[token]", gameId});
}

void PelloryNativeStandIn::SendEvent(const std::string& eventName, int level, int stage, const std::string& context,
                                     const std::string& appVersion, const std::string& device,
                                     const std::string& deviceId, const std::string& advertisingId,
                                     const std::string& os, const std::string& fps, const std::string& source,
                                     const std::string& campaign) {
  recorder.Record("SendEvent", {eventName, level, stage, context, appVersion, device, deviceId, advertisingId, os, fps,
                                source, campaign});
}

void PelloryNativeStandIn::determineAdvertisingInfo() {
  recorder.Record("determineAdvertisingInfo", eng::json::Json::array());
  const std::string id = standin::SettingText(kService, "idfa", kZeroId);
  const long long delay = standin::SettingInt(kService, "idfaDelayMs", 0);
  // Raised before finish can run: with no delay finish lowers it within this call, and raising it
  // afterwards would leave the read marked as running.
  checkIdfa_ = true;
  if (standin::SettingBool(kService, "idfaNeverEnds", false)) return;
  auto finish = [this, id] {
    {
      std::lock_guard lock(mutex_);
      idfa_ = id;
    }
    // Lowered after the id is stored, so a caller that sees the flag fall reads the new id.
    checkIdfa_ = false;
  };
  if (delay <= 0)
    finish();
  else
    worker_.Post(finish, std::chrono::milliseconds(delay));
}

std::string PelloryNativeStandIn::IDFA() const {
  std::lock_guard lock(mutex_);
  return idfa_;
}

}  // namespace kit
