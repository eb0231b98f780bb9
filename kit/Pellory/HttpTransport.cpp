/*
 * Runs each GET on its own thread and delivers the outcome through a shared HttpOperation that
 * callers poll. Get returns at once; the worker runs Perform, which blocks in curl, and then calls
 * Finish. Failures to connect, time-outs and oversized answers become ConnectionError, while an
 * answer outside 200 to 299 becomes ProtocolError and keeps its body. Destroying the transport
 * waits for its workers.
 */
#include "kit/Pellory/HttpTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace kit {

bool HttpOperation::isDone() const {
  {
    std::lock_guard lock(mutex_);
    if (done_ || !poll) return done_;
  }
  // Called without the lock, since poll may call Finish, which takes the same non-recursive mutex.
  // The state is then read again to catch a result that poll has just set.
  poll(const_cast<HttpOperation&>(*this));
  std::lock_guard lock(mutex_);
  return done_;
}

HttpResponse HttpOperation::response() const {
  std::lock_guard lock(mutex_);
  return response_;
}

void HttpOperation::Finish(HttpResponse r) {
  std::lock_guard lock(mutex_);
  // The first result wins; later calls change nothing, so a response seen after isDone stays the
  // same.
  if (done_) return;
  response_ = std::move(r);
  done_ = true;
}

std::shared_ptr<HttpOperation> FailedOperation(const std::string& error) {
  auto op = std::make_shared<HttpOperation>();
  op->Finish({HttpResult::ConnectionError, 0, {}, error});
  return op;
}

namespace {

struct Body {
  std::string text;
  bool tooLong = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const std::size_t n = size * count;
  // A chunk that would pass the limit is refused whole, while a body of exactly kMaxBody bytes is
  // still accepted.
  if (body->text.size() + n > CurlHttpTransport::kMaxBody) {
    body->tooLong = true;
    return 0;  // makes curl stop with a write error
  }
  body->text.append(data, n);
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  // curl's global set-up should run once before other use, and transports may be created on
  // several threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() { GlobalInit(); }

CurlHttpTransport::~CurlHttpTransport() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  // Joining is required, as destroying a joinable std::thread ends the program. The threads were
  // swapped out first, so mutex_ is not held during the wait.
  for (auto& t : workers)
    if (t.joinable()) t.join();
}

HttpResponse CurlHttpTransport::Perform(const HttpRequest& request) {
  GlobalInit();
  HttpResponse out;
  CURL* curl = curl_easy_init();
  if (!curl) return {HttpResult::ConnectionError, 0, {}, "the HTTP client could not start"};
  Body body;
  curl_slist* headers = nullptr;
  // curl does not copy this list, so it is freed only after the transfer.
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  const long timeoutMs = static_cast<long>(request.timeoutSeconds * 1000);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed: a 302 comes back as a ProtocolError.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals would reach other threads
  // 1.5 s gives 1500 ms. Zero would mean no time-out to curl, so 0.0004 s, cut to 0, becomes 1 ms.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // Tested before rc, because curl reports the refused chunk only as a general write error.
  if (body.tooLong) return {HttpResult::ConnectionError, status, {}, "the answer is larger than 1 MiB"};
  if (rc != CURLE_OK) return {HttpResult::ConnectionError, status, {}, curl_easy_strerror(rc)};
  out.statusCode = status;
  out.body = std::move(body.text);
  if (status >= 200 && status < 300) {
    out.result = HttpResult::Success;
  } else {
    out.result = HttpResult::ProtocolError;
    out.error = "HTTP/1.1 " + std::to_string(status);
  }
  return out;
}

std::shared_ptr<HttpOperation> CurlHttpTransport::Get(const HttpRequest& request) {
  auto op = std::make_shared<HttpOperation>();
  std::lock_guard lock(mutex_);
  // op and request are captured by value, so the worker stays valid after Get returns or the
  // caller drops the operation.
  workers_.emplace_back([op, request] { op->Finish(Perform(request)); });
  return op;
}

}  // namespace kit
