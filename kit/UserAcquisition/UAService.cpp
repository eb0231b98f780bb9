/*
 * A campaign name becomes a campaign type here, either from an attribution passed in directly or
 * from the SDK's answer to a refresh, which the constructor starts at once.
 */
#include "kit/UserAcquisition/UAService.h"

#include <cctype>
#include <string>

namespace kit {

CampaignType UAService::HandleAttributionCallback(const std::optional<AdjustAttribution>& attribution) {
  if (!attribution || attribution->campaign.empty()) return CampaignType::Organic;
  std::string name = attribution->campaign;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Each marker includes both underscores: "us_ad_roas_1" becomes "US_AD_ROAS_1" and matches,
  // while "AD_ROAS_1" lacks the leading one and ends as Unknown.
  auto has = [&](const char* marker) { return name.find(marker) != std::string::npos; };
  if (has("_CPI_") || has("_CPM_")) return CampaignType::CPI_CPM;
  if (has("_AD_ROAS_")) return CampaignType::AD_ROAS;
  if (has("_IAP_")) return CampaignType::IAP;
  if (has("_BLD_ROAS_")) return CampaignType::BLENDED;
  if (has("_CPA_") || has("_CPE_")) return CampaignType::CPA_CPE;
  return CampaignType::Unknown;
}

UAService::UAService(IThreadingService& mainThread) : mainThread_(mainThread) { RefreshCampaignType(); }

void UAService::RefreshCampaignType() {
  IThreadingService* main = &mainThread_;
  std::shared_ptr<CampaignType> cell = campaignType_;
  // The callbacks capture the cell and the dispatcher but not `this`, so the dispatcher must
  // outlive any pending answer.
  Sdks().adjust->GetAttribution([main, cell](const std::optional<AdjustAttribution>& attribution) {
    main->ExecuteOnMainThread([cell, attribution] { *cell = HandleAttributionCallback(attribution); });
  });
}

}  // namespace kit
