#pragma once
// A transport that answers from a fixture in fake time: each request gets the
// scripted answer once the engine's real-time clock has moved on by its
// delay, or the time-out's connection error when the delay is longer than
// the request's time-out. Every request is kept.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "kit/Pellory/HttpTransport.h"

namespace kittest {

struct FixtureAnswer {
  kit::HttpResult result = kit::HttpResult::Success;
  long status = 200;
  std::string body;
  std::string error;
  double delaySeconds = 0;
};

class FixtureTransport : public kit::IHttpTransport {
 public:
  explicit FixtureTransport(FixtureAnswer a) : answer(std::move(a)) {}
  FixtureAnswer answer;
  std::vector<kit::HttpRequest> requests;

  std::shared_ptr<kit::HttpOperation> Get(const kit::HttpRequest& request) override {
    requests.push_back(request);
    auto op = std::make_shared<kit::HttpOperation>();
    const double sent = eng::Engine::Current().time().realtimeSinceStartup;
    const FixtureAnswer a = answer;
    const double timeout = request.timeoutSeconds;
    op->poll = [sent, a, timeout](kit::HttpOperation& o) {
      const double now = eng::Engine::Current().time().realtimeSinceStartup;
      if (a.delaySeconds > timeout) {
        if (now - sent >= timeout) o.Finish({kit::HttpResult::ConnectionError, 0, {}, "Request timeout"});
        return;
      }
      if (now - sent >= a.delaySeconds) o.Finish({a.result, a.status, a.body, a.error});
    };
    return op;
  }
};

}  // namespace kittest
