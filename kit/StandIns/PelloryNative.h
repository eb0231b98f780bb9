#pragma once
// The analytics platform's native library, as the platform client calls it:
// start, send an event, and read the advertising id. Its stand-in keeps every
// call ("Pellory" service) and reads the id on its worker thread.
// Settings: "idfa" (the id it reads), "idfaDelayMs" (how long the read takes;
// 0 ends it within the call), "idfaNeverEnds" (a read that never ends).
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "kit/StandIns/StandIn.h"

namespace kit {

class IPelloryNative {
 public:
  virtual ~IPelloryNative() = default;
  virtual void Init(const std::string& appToken, const std::string& gameId) = 0;
  virtual void SendEvent(const std::string& eventName, int level, int stage, const std::string& context,
                         const std::string& appVersion, const std::string& device, const std::string& deviceId,
                         const std::string& advertisingId, const std::string& os, const std::string& fps,
                         const std::string& source, const std::string& campaign) = 0;
  virtual void determineAdvertisingInfo() = 0;
  // True while the read runs.
  virtual bool CheckIdfa() const = 0;
  virtual std::string IDFA() const = 0;
};

class PelloryNativeStandIn : public IPelloryNative {
 public:
  static constexpr char kService[] = "Pellory";
  static constexpr char kZeroId[] = "00000000-0000-0000-0000-000000000000";

  void Init(const std::string& appToken, const std::string& gameId) override;
  void SendEvent(const std::string& eventName, int level, int stage, const std::string& context,
                 const std::string& appVersion, const std::string& device, const std::string& deviceId,
                 const std::string& advertisingId, const std::string& os, const std::string& fps,
                 const std::string& source, const std::string& campaign) override;
  void determineAdvertisingInfo() override;
  bool CheckIdfa() const override { return checkIdfa_.load(); }
  std::string IDFA() const override;

  standin::Recorder recorder{kService};

 private:
  std::atomic<bool> checkIdfa_{false};
  mutable std::mutex mutex_;
  std::string idfa_;
  // Last, so it stops before the fields its callbacks write go.
  standin::Worker worker_;
};

}  // namespace kit
