#include "kit/AppStore/AppStoreService.h"

#include <memory>

#include "kit/Core/Tolvane.h"
#include "kit/StandIns/OutsideSdks.h"

namespace kit {

void AppStoreService::ShowRateUsDialog(eng::MonoBehaviour& host) {
  Tolvane::Logger().Log(AppStoreServiceConfig::LoggerOrigin, "Tolvane ShowRateUsDialog");
  host.StartCoroutine(ReviewRoutine());
}

eng::Routine AppStoreService::ReviewRoutine() {
  // The review manager of this run; its answers outlive nothing the routine reads.
  std::shared_ptr<ReviewStandIn> review = Sdks().review;
  std::shared_ptr<ReviewOperation> request = review->RequestReviewFlow();
  // The waits' predicates hold only addresses: this compiler destroys a
  // co_await operand's captures twice.
  const ReviewOperation* asked = request.get();
  if (!request->isDone()) co_await eng::Wait::Until([asked] { return asked->isDone(); });
  // A flow the store refuses ends the routine without a word.
  if (!request->error().empty()) co_return;
  std::shared_ptr<ReviewOperation> launch = review->LaunchReviewFlow();
  const ReviewOperation* launched = launch.get();
  if (!launch->isDone()) co_await eng::Wait::Until([launched] { return launched->isDone(); });
  // What the launch answered is not read.
}

}  // namespace kit
