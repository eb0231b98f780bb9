#pragma once
// The platform client's one outside connection: GET requests with headers and
// a time-out, answered with a result kind, a status code and the body. The
// request runs off the main thread; the caller polls the operation from its
// routine. A second transport answering from a fixture serves unit tests.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kit {

struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  double timeoutSeconds = 5;
};

enum class HttpResult {
  InProgress,
  Success,           // an answer with a 2xx status
  ConnectionError,   // no answer: refused, unreachable, timed out, no address
  ProtocolError,     // an answer with any other status
};

struct HttpResponse {
  HttpResult result = HttpResult::InProgress;
  long statusCode = 0;
  std::string body;
  std::string error;  // what went wrong, for the log
};

// One request in flight; safe to read from any thread while another finishes it.
class HttpOperation {
 public:
  bool isDone() const;
  // The answer once done; InProgress before.
  HttpResponse response() const;
  // The first call wins; later ones are ignored.
  void Finish(HttpResponse r);
  // Asked by isDone while not done, on the asking thread: a transport that
  // answers in its own time (a fixture in fake time) finishes from here.
  std::function<void(HttpOperation&)> poll;

 private:
  mutable std::mutex mutex_;
  bool done_ = false;
  HttpResponse response_;
};

class IHttpTransport {
 public:
  virtual ~IHttpTransport() = default;
  virtual std::shared_ptr<HttpOperation> Get(const HttpRequest& request) = 0;
};

// Over libcurl, one thread per request. Only http and https are spoken, no
// redirect is followed, and an answer over 1 MiB is cut off as a failure.
// Destroying the transport waits for its requests, each bounded by its time-out.
class CurlHttpTransport : public IHttpTransport {
 public:
  static constexpr std::size_t kMaxBody = std::size_t{1} << 20;
  CurlHttpTransport();
  ~CurlHttpTransport() override;
  CurlHttpTransport(const CurlHttpTransport&) = delete;
  CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

  std::shared_ptr<HttpOperation> Get(const HttpRequest& request) override;
  // Runs one request on the calling thread.
  static HttpResponse Perform(const HttpRequest& request);

 private:
  std::mutex mutex_;
  std::vector<std::thread> workers_;
};

// An operation that failed before anything was sent.
std::shared_ptr<HttpOperation> FailedOperation(const std::string& error);

}  // namespace kit
