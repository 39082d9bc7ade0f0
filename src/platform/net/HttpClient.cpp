/*
 * Runs HTTP transfers on one curl multi handle and turns their progress into queued events. send()
 * sets up a transfer and stores its handlers; each poll lets curl work, collects finished and
 * timed-out transfers, and then delivers the outbox. Curl's own callbacks only record data and
 * queue events, so the caller's handlers run after curl_multi_perform has returned and may add or
 * remove transfers. An id leaves the active map when its outcome is queued, but stays in the
 * handlers map until that outcome is delivered or the request is silently cancelled.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>

#include "platform/app/Pollers.h"
#include "platform/events/Guard.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

enum class EventType { Status, Complete, Error };

// One step waiting for delivery: status is filled in for Status, text for Complete and error for
// Error.
struct Event {
  HttpRequestId id = 0;
  EventType type = EventType::Status;
  int status = 0;
  std::string text;
  HttpError error;
};

}  // namespace

struct HttpClient::Impl {
  struct Transfer {
    // Lets the static curl callbacks reach the outbox. The Impl owns its transfers, so this
    // pointer outlives its use.
    Impl* owner = nullptr;
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    int idleTimeoutMs = 0;
    int totalTimeoutMs = 0;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;  // the body went over maxBodyBytes; the transfer was stopped
    SteadyClock::time_point started;
    SteadyClock::time_point lastActivity;
    curl_off_t lastDown = 0;
    curl_off_t lastUp = 0;
    bool statusQueued = false;
    // Curl writes here while the easy handle lives, so a Transfer must keep its address; the map
    // therefore holds pointers, not the structs themselves.
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };

  CURLM* multi = nullptr;
  PollerId poller = 0;
  PollerId work = 0;
  HttpRequestId nextId = 1;
  std::map<HttpRequestId, std::unique_ptr<Transfer>> active;
  std::map<HttpRequestId, HttpHandlers> handlers;  // until the final event is delivered
  std::deque<Event> outbox;

  ~Impl();

  // The handle leaves the multi before it is cleaned up, and the header list is freed last because
  // curl uses it without copying. The caller must still erase the entry from active.
  void release(Transfer& t) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
  }

  // Reached at the end of each header block and again from finish; the flag keeps it to one event.
  // With a 100 block followed by a 200 block, the first returns with the flag unset and the second
  // queues 200.
  void queueStatus(Transfer& t) {
    if (t.statusQueued) return;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    if (code < 200) return;  // none yet, or an interim 1xx reply
    t.statusQueued = true;
    Event e;
    e.id = t.id;
    e.type = EventType::Status;
    e.status = static_cast<int>(code);
    outbox.push_back(std::move(e));
  }

  void queueError(HttpRequestId id, int code, std::string text, HttpErrorKind kind) {
    Event e;
    e.id = id;
    e.type = EventType::Error;
    e.error = HttpError{code, std::move(text), kind};
    outbox.push_back(std::move(e));
  }

  // Drops events of id still waiting in the outbox.
  void dropQueued(HttpRequestId id) {
    outbox.erase(std::remove_if(outbox.begin(), outbox.end(), [id](const Event& e) { return e.id == id; }),
                 outbox.end());
  }

  // Gets the body as inflated: the limit here bounds what a small
  // compressed reply can grow to.
  static size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // Accepted data never exceeds the limit, so the subtraction cannot wrap. With a limit of 10
    // and 8 bytes held, a chunk of 2 is taken and a chunk of 3 stops the transfer.
    if (t->maxBodyBytes > 0 && size * count > t->maxBodyBytes - t->response.size()) {
      t->tooLarge = true;
      return 0;  // curl stops the transfer with a write error
    }
    t->response.append(data, size * count);
    t->lastActivity = SteadyClock::now();
    return size * count;
  }

  static size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->lastActivity = SteadyClock::now();
    std::string_view line(data, size * count);
    if (line == "\r\n" || line == "\n") t->owner->queueStatus(*t);  // end of a header block
    return size * count;
  }

  static int onProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto* t = static_cast<Transfer*>(user);
    // The bytes as received, before any inflating.
    if (t->maxBodyBytes > 0 && dlnow > static_cast<curl_off_t>(t->maxBodyBytes)) {
      t->tooLarge = true;
      return 1;  // stops the transfer
    }
    // Curl also calls this when nothing has moved, so only a changed counter renews the idle
    // clock. Uploaded bytes count too, which keeps a long POST alive.
    if (dlnow != t->lastDown || ulnow != t->lastUp) {
      t->lastDown = dlnow;
      t->lastUp = ulnow;
      t->lastActivity = SteadyClock::now();
    }
    return 0;
  }

  // Queues the outcome of a transfer curl has ended, then frees it. The Transfer is found through
  // the private pointer that send() stored.
  void finish(CURL* easy, CURLcode result) {
    Transfer* raw = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
    if (!raw) return;
    auto it = active.find(raw->id);
    if (it == active.end()) return;
    Transfer& t = *it->second;
    // Tested first because a stop by onWrite or onProgress comes back from curl as a write error
    // or an abort, which would otherwise be reported as Transport.
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      queueError(t.id, static_cast<int>(CURLE_FILESIZE_EXCEEDED),
                 "reply larger than " + std::to_string(t.maxBodyBytes) + " bytes", HttpErrorKind::TooLarge);
    } else if (result == CURLE_OK) {
      // Does nothing if the headers already queued the status; otherwise it puts Status ahead of
      // Complete.
      queueStatus(t);
      Event e;
      e.id = t.id;
      e.type = EventType::Complete;
      e.text = sanitiseUtf8(t.response);
      outbox.push_back(std::move(e));
    } else {
      // The buffer holds the more detailed message, but curl may leave it empty.
      std::string text = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(result);
      HttpErrorKind kind = result == CURLE_OPERATION_TIMEDOUT ? HttpErrorKind::Timeout : HttpErrorKind::Transport;
      queueError(t.id, static_cast<int>(result), std::move(text), kind);
    }
    release(t);
    active.erase(it);
  }

  // Ends transfers that went quiet for their idle time-out or ran past
  // their total deadline.
  void checkTimeouts() {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    auto now = SteadyClock::now();
    // Collected first and removed afterwards, since erasing inside the loop would invalidate its
    // iterator.
    std::vector<std::pair<HttpRequestId, std::string>> expired;
    for (auto& [id, t] : active) {
      auto idle = duration_cast<milliseconds>(now - t->lastActivity).count();
      auto total = duration_cast<milliseconds>(now - t->started).count();
      // With a limit of 30000, a transfer quiet for exactly 30000 ms expires. If both limits have
      // passed, the idle one is reported.
      if (t->idleTimeoutMs > 0 && idle >= t->idleTimeoutMs) {
        expired.emplace_back(id, "no data for " + std::to_string(t->idleTimeoutMs) + " ms");
      } else if (t->totalTimeoutMs > 0 && total >= t->totalTimeoutMs) {
        expired.emplace_back(id, "no complete reply within " + std::to_string(t->totalTimeoutMs) + " ms");
      }
    }
    for (auto& [id, text] : expired) {
      auto it = active.find(id);
      queueError(id, static_cast<int>(CURLE_OPERATION_TIMEDOUT), std::move(text), HttpErrorKind::Timeout);
      release(*it->second);
      active.erase(it);
    }
  }

  void pollOnce() {
    if (!active.empty()) {
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        // Both arguments are read before finish removes the handle, after which msg may no longer
        // be used.
        if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
      }
      // Runs after the finished transfers have left active, so a reply completed in this round is
      // not reported as timed out.
      checkTimeouts();
    }
    // Outside the check above because failed starts and cancel notices wait in the outbox without
    // an active transfer.
    deliver();
  }

  void deliver() {
    // Callbacks may send and cancel (which edits the outbox): take one event
    // at a time and look its handlers up afresh.
    while (!outbox.empty()) {
      Event e = std::move(outbox.front());
      outbox.pop_front();
      auto h = handlers.find(e.id);
      if (h == handlers.end()) continue;
      if (e.type == EventType::Status) {
        // A copy, because the callback may cancel this very request and so erase the entry that
        // holds the function.
        auto fn = h->second.onStatus;
        if (fn) guarded("http status", [&] { fn(e.status); });
        continue;
      }
      // Taken out of the map before the final callback runs: inside it, cancel() on this id
      // returns false and inFlight() no longer counts it. The local copy also survives the client
      // being destroyed there.
      HttpHandlers done = std::move(h->second);
      handlers.erase(h);
      if (e.type == EventType::Complete) {
        if (done.onComplete) guarded("http completion", [&] { done.onComplete(e.text); });
      } else if (done.onError) {
        guarded("http error", [&] { done.onError(e.error); });
      }
    }
  }
};

HttpClient::HttpClient() : _impl(std::make_shared<Impl>()) {
  globalInit();
  _impl->multi = curl_multi_init();
  // The poller holds the state weakly: a callback may destroy this client
  // while the loop still runs the pollers of the frame.
  std::weak_ptr<Impl> weak = _impl;
  _impl->poller = registerPoller([weak] {
    if (auto im = weak.lock()) im->pollOnce();
  });
  // Reports work as long as handlers remain, so an outcome that is queued but not yet delivered
  // still counts.
  _impl->work = registerOutsideWork([weak] {
    auto im = weak.lock();
    return im && !im->handlers.empty();
  });
}

// A running poll may hold the Impl beyond this point. Emptying the outbox ends its delivery loop,
// and the transfers are released when the last reference goes.
HttpClient::~HttpClient() {
  unregisterPoller(_impl->poller);
  unregisterOutsideWork(_impl->work);
  _impl->outbox.clear();
  _impl->handlers.clear();
}

// Easy handles must leave the multi before the multi itself is cleaned up.
HttpClient::Impl::~Impl() {
  for (auto& [id, t] : active) release(*t);
  active.clear();
  curl_multi_cleanup(multi);
}

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

// Stores the handlers first, so a failure to start can be queued like any other error: the caller
// still gets an id, and onError follows from a later poll.
HttpRequestId HttpClient::send(HttpRequest request, HttpHandlers handlers) {
  Impl& im = *_impl;
  HttpRequestId id = im.nextId++;
  im.handlers[id] = std::move(handlers);

  auto t = std::make_unique<Impl::Transfer>();
  t->owner = &im;
  t->id = id;
  t->idleTimeoutMs = std::max(0, request.idleTimeoutMs);
  t->totalTimeoutMs = std::max(0, request.totalTimeoutMs);
  t->maxBodyBytes = request.maxBodyBytes;
  t->started = SteadyClock::now();
  t->lastActivity = t->started;
  t->easy = curl_easy_init();
  if (!t->easy) {
    im.queueError(id, static_cast<int>(CURLE_FAILED_INIT), "cannot start a transfer", HttpErrorKind::Transport);
    return id;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed: the status a caller sees is the one the
  // server sent.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for its time-outs, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Loopback hosts are reached directly even when the environment names a proxy.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
  // These raw pointers stay valid when the unique_ptr moves into active, since the Transfer itself
  // does not move.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  // A declared length over the limit fails before the body comes.
  if (t->maxBodyBytes > 0) {
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBodyBytes));
  }
  // A connection attempt gets the idle limit as well; at 0, curl's own connect limit applies.
  if (t->idleTimeoutMs > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t->idleTimeoutMs));

  for (const auto& [name, value] : request.headers) {
    // A header name or value with a line break would smuggle in more headers.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
      logLine(LogLevel::Warning, "http: header dropped, it holds a line break or colon: " + name);
      continue;
    }
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  }
  t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (request.method == HttpMethod::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // Set before the body is copied, so curl takes exactly this many bytes and does not stop at a
    // NUL. The copy is needed because request ends with this call.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }

  CURLMcode added = curl_multi_add_handle(im.multi, e);
  if (added != CURLM_OK) {
    // The handle never joined the multi, so it is freed here directly instead of through release.
    curl_easy_cleanup(e);
    curl_slist_free_all(t->headers);
    im.queueError(id, static_cast<int>(CURLE_FAILED_INIT), curl_multi_strerror(added), HttpErrorKind::Transport);
    return id;
  }
  im.active[id] = std::move(t);
  return id;
}

// The handlers map decides whether an id is still known, so a request whose outcome is queued but
// undelivered can still be cancelled.
bool HttpClient::cancel(HttpRequestId id, bool notify) {
  Impl& im = *_impl;
  if (im.handlers.find(id) == im.handlers.end()) return false;
  auto it = im.active.find(id);
  if (it != im.active.end()) {
    im.release(*it->second);
    im.active.erase(it);
  }
  // Without this, a waiting Complete would be delivered ahead of the cancel notice and use up the
  // handlers.
  im.dropQueued(id);
  if (notify) {
    // The handlers stay in place here, since delivering this event needs them.
    im.queueError(id, static_cast<int>(CURLE_ABORTED_BY_CALLBACK), "cancelled", HttpErrorKind::Cancelled);
  } else {
    im.handlers.erase(id);
  }
  return true;
}

void HttpClient::cancelAll() {
  // The ids are copied because cancel erases from the map being walked.
  std::vector<HttpRequestId> ids;
  for (const auto& [id, h] : _impl->handlers) ids.push_back(id);
  for (HttpRequestId id : ids) cancel(id);
}

std::size_t HttpClient::inFlight() const { return _impl->handlers.size(); }

void HttpClient::poll() {
  std::shared_ptr<Impl> keep = _impl;  // a callback may destroy this client
  keep->pollOnce();
}

}  // namespace platform
