#pragma once
// The kind of user-acquisition campaign that brought the user, read from the
// campaign name of the attribution SDK's attribution. Built with Unknown, it
// asks the SDK at once; the answer comes on the SDK's thread and is carried
// to the main thread before the type changes.
#include <memory>
#include <optional>

#include "kit/StandIns/OutsideSdks.h"
#include "kit/Threading/TolvaneMainThreadDispatcher.h"

namespace kit {

enum class CampaignType { CPI_CPM = 0, AD_ROAS = 1, IAP = 2, BLENDED = 3, CPA_CPE = 4, Unknown = 5, Organic = 6 };

class IUAService {
 public:
  virtual ~IUAService() = default;
  virtual CampaignType GetCampaignType() const = 0;
  // Classifies the given attribution (none: no attribution); main thread.
  virtual void UpdateCampaignType(const std::optional<AdjustAttribution>& attribution) = 0;
  // Asks the attribution SDK for the current attribution and classifies its answer.
  virtual void RefreshCampaignType() = 0;
};

class UAService : public IUAService {
 public:
  // The markers are looked for in the upper-cased campaign name, in this
  // order; the first found wins.
  static CampaignType HandleAttributionCallback(const std::optional<AdjustAttribution>& attribution);

  explicit UAService(IThreadingService& mainThread);
  CampaignType GetCampaignType() const override { return *campaignType_; }
  void UpdateCampaignType(const std::optional<AdjustAttribution>& attribution) override {
    *campaignType_ = HandleAttributionCallback(attribution);
  }
  void RefreshCampaignType() override;

 private:
  IThreadingService& mainThread_;
  // Shared with answers still on their way, which may arrive after this
  // service is gone.
  std::shared_ptr<CampaignType> campaignType_ = std::make_shared<CampaignType>(CampaignType::Unknown);
};

}  // namespace kit
