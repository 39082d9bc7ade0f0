#include "HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include "GameServer.h"
#include "RequestChecks.h"
#include "WorkerPool.h"

namespace devserver {

namespace {

constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;
// A body over the limit is answered 413 once it has been sent (a client that sends
// its whole body before reading would otherwise find the connection reset under
// its unread answer); what comes is dropped unkept, up to this much. A client that
// asked to be told first ("Expect: 100-continue") is answered before it sends any,
// and so is a stated length beyond this.
constexpr std::size_t kMaxDiscardedBytes = 64 * 1024 * 1024;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One TCP connection: its socket and the moment by which the current phase must end
// (0 while a reply is being made or sent; MHD's own inactivity timeout covers that).
struct Conn {
    int fd = -1;
    std::atomic<std::int64_t> deadline{0};
};

// One HTTP request, from its request line to its reply.
struct Req {
    std::string url;  // the request target as sent, before percent decoding
    std::string body;
    bool headersChecked = false;
    bool tooLarge = false;      // the body passed the limit: dropped, answered 413 when whole
    std::size_t discarded = 0;  // bytes of such a body dropped so far
    bool dispatched = false;    // handed to the password workers or the writer
    std::atomic<bool> ready{false};
    Reply reply;
};

// "/player/<sid>/<op>" with a session id of 1-128 of [A-Za-z0-9_-] and an operation of 1-40 of [a-z].
bool splitPlayerPath(const std::string& path, std::string& sid, std::string& op) {
    static const std::string prefix = "/player/";
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    std::size_t slash = path.find('/', prefix.size());
    if (slash == std::string::npos) return false;
    sid = path.substr(prefix.size(), slash - prefix.size());
    op = path.substr(slash + 1);
    if (sid.empty() || sid.size() > 128 || op.empty() || op.size() > 40) return false;
    for (char ch : sid)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-') return false;
    for (char ch : op)
        if (ch < 'a' || ch > 'z') return false;
    return true;
}

// "/player/<sid>/buycar" is logged as "/player/*/buycar".
std::string redacted(const std::string& path) {
    std::string sid, op;
    if (splitPlayerPath(path, sid, op)) return "/player/*/" + op;
    return path.rfind("/player/", 0) == 0 ? "/player/*" : path;
}

Reply errorReply(int status, const std::string& msg, const std::string& type) {
    return {status, errorRecord(msg, type, status)};
}

}  // namespace

struct HttpServer::Impl {
    GameServer& game;
    MHD_Daemon* daemon = nullptr;
    std::unique_ptr<WorkerPool> slowWork;  // log-in and registration: password hashing
    std::int64_t requestDeadlineNs = 0;
    std::int64_t idleNs = 0;

    std::mutex connMutex;
    std::unordered_set<Conn*> conns;
    std::thread sweeper;
    std::mutex stateMutex;
    std::condition_variable stateChanged;
    bool stopping = false;

    explicit Impl(GameServer& g) : game(g) {
        requestDeadlineNs = static_cast<std::int64_t>(g.config().requestDeadlineSec) * 1000000000LL;
        idleNs = static_cast<std::int64_t>(g.config().idleConnectionSec) * 1000000000LL;
    }

    static Conn* connOf(MHD_Connection* c) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<Conn*>(info->socket_context) : nullptr;
    }

    // Connections whose request or idle time ran out are shut down; the polling
    // thread then sees the end of the stream and closes them.
    void sweep() {
        std::unique_lock<std::mutex> lock(stateMutex);
        while (!stopping) {
            stateChanged.wait_for(lock, std::chrono::milliseconds(200));
            std::int64_t now = nowNs();
            std::lock_guard<std::mutex> c(connMutex);
            for (Conn* conn : conns) {
                std::int64_t d = conn->deadline.load();
                if (d != 0 && now > d) {
                    conn->deadline = 0;
                    ::shutdown(conn->fd, SHUT_RDWR);
                }
            }
        }
    }

    static void onConnection(void* cls, MHD_Connection* c, void** socketContext, MHD_ConnectionNotificationCode code) {
        auto* self = static_cast<Impl*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* conn = new Conn();
            const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
            conn->fd = info ? info->connect_fd : -1;
            conn->deadline = nowNs() + self->idleNs;
            *socketContext = conn;
            std::lock_guard<std::mutex> lock(self->connMutex);
            self->conns.insert(conn);
        } else if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            auto* conn = static_cast<Conn*>(*socketContext);
            if (!conn) return;
            {
                std::lock_guard<std::mutex> lock(self->connMutex);
                self->conns.erase(conn);
            }
            delete conn;
            *socketContext = nullptr;
        }
    }

    // The request line has arrived: line, headers and body must follow in time.
    static void* onRequestLine(void* cls, const char* uri, MHD_Connection* c) {
        auto* self = static_cast<Impl*>(cls);
        if (Conn* conn = connOf(c)) conn->deadline = nowNs() + self->requestDeadlineNs;
        auto* req = new Req();
        req->url = uri ? uri : "";
        return req;
    }

    static void onCompleted(void* cls, MHD_Connection* c, void** reqCls, MHD_RequestTerminationCode) {
        auto* self = static_cast<Impl*>(cls);
        delete static_cast<Req*>(*reqCls);
        *reqCls = nullptr;
        if (Conn* conn = connOf(c)) conn->deadline = nowNs() + self->idleNs;
    }

    static MHD_Result respond(MHD_Connection* c, const Reply& r) {
        MHD_Response* res =
            MHD_create_response_from_buffer(r.body.size(), const_cast<char*>(r.body.data()), MHD_RESPMEM_MUST_COPY);
        if (!res) return MHD_NO;
        MHD_add_response_header(res, "Content-Type", "application/json");
        MHD_Result ok = MHD_queue_response(c, static_cast<unsigned>(r.status), res);
        MHD_destroy_response(res);
        return ok;
    }

    // A request whose length is told twice, differently, could be read two ways.
    static bool conflictingLengths(MHD_Connection* c) {
        struct Seen {
            int count = 0;
            bool differ = false;
            std::string first;
        } seen;
        MHD_get_connection_values(
            c, MHD_HEADER_KIND,
            [](void* cls, MHD_ValueKind, const char* key, const char* value) -> MHD_Result {
                auto* s = static_cast<Seen*>(cls);
                if (key && strcasecmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0) {
                    std::string v = value ? value : "";
                    if (s->count++ == 0) s->first = v;
                    else if (v != s->first) s->differ = true;
                }
                return MHD_YES;
            },
            &seen);
        return seen.differ;
    }

    // Every value of one request header, in the order sent.
    static std::vector<std::string> headerValues(MHD_Connection* c, const char* name) {
        struct Seen {
            const char* name;
            std::vector<std::string> values;
        } seen{name, {}};
        MHD_get_connection_values(
            c, MHD_HEADER_KIND,
            [](void* cls, MHD_ValueKind, const char* key, const char* value) -> MHD_Result {
                auto* s = static_cast<Seen*>(cls);
                if (key && strcasecmp(key, s->name) == 0) s->values.emplace_back(value ? value : "");
                return MHD_YES;
            },
            &seen);
        return seen.values;
    }

    static bool expectsContinue(MHD_Connection* c) {
        for (const std::string& v : headerValues(c, MHD_HTTP_HEADER_EXPECT))
            if (strcasecmp(v.c_str(), "100-continue") == 0) return true;
        return false;
    }

    // What a whole request is refused for before it is routed, if anything.
    static std::optional<Reply> refusal(MHD_Connection* c, const Req& req) {
        if (req.tooLarge) return errorReply(413, "body too large", "badrequest");
        if (targetHasControlByte(req.url)) return errorReply(400, "control byte in path", "badrequest");
        if (auto bad = encodingRefusal(headerValues(c, MHD_HTTP_HEADER_CONTENT_ENCODING), req.body))
            return errorReply(bad->status, bad->msg, "badrequest");
        return std::nullopt;
    }

    static bool isAuth(const std::string& path) { return path == "/auth/register" || path == "/auth/login"; }

    // Answers at once, or none when the request queued for the writer (`later`).
    std::optional<Reply> route(const std::string& method, const std::string& path, const std::string& body,
                               const std::string& key, const Later& later) {
        if (path == "/ping" && (method == "GET" || method == "POST")) return game.ping();
        if (method != "POST") return errorReply(404, "no such path", "notfound");
        if (path == "/auth/register") return game.registerAccount(body, key, later);
        if (path == "/auth/login") return game.login(body, key, later);
        if (path == "/watch") return game.watch(body, key, later);
        if (path == "/leaderboard/get") return game.leaderboard(body);
        std::string sid, op;
        if (splitPlayerPath(path, sid, op)) return game.playerOp(sid, op, body, key, later);
        return errorReply(404, "no such path", "notfound");
    }

    static MHD_Result onRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                                const char* upload, size_t* uploadSize, void** reqCls) {
        auto* self = static_cast<Impl*>(cls);
        auto* req = static_cast<Req*>(*reqCls);
        if (!req) return MHD_NO;
        if (!req->headersChecked) {
            req->headersChecked = true;
            if (conflictingLengths(c)) return respond(c, errorReply(400, "conflicting Content-Length", "badrequest"));
            const char* len = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
            const unsigned long long stated = len ? std::strtoull(len, nullptr, 10) : 0;
            if (stated > kMaxBodyBytes) {
                if (expectsContinue(c) || stated > kMaxDiscardedBytes)
                    return respond(c, errorReply(413, "body too large", "badrequest"));
                req->tooLarge = true;
            }
            return MHD_YES;
        }
        if (*uploadSize != 0) {
            Conn* conn = connOf(c);
            if (conn && conn->deadline != 0 && nowNs() > conn->deadline) return MHD_NO;  // too slow: closed
            if (!req->tooLarge && req->body.size() + *uploadSize > kMaxBodyBytes) {
                req->tooLarge = true;
                std::string().swap(req->body);
            }
            if (req->tooLarge) {
                req->discarded += *uploadSize;
                *uploadSize = 0;
                return req->discarded > kMaxDiscardedBytes ? MHD_NO : MHD_YES;  // one without end: closed
            }
            req->body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        if (!req->dispatched && !req->ready) {
            if (auto refused = refusal(c, *req)) {
                req->ready = true;
                req->reply = std::move(*refused);
            }
        }
        if (req->ready) {
            if (self->game.config().logRequests)
                std::cerr << method << " " << redacted(url) << " " << req->reply.status << "\n";
            return respond(c, req->reply);
        }
        if (req->dispatched) return MHD_YES;
        if (Conn* conn = connOf(c)) conn->deadline = 0;  // the request is whole
        std::string path = url ? url : "";
        const char* keyHeader = MHD_lookup_connection_value(c, MHD_HEADER_KIND, "Idempotency-Key");
        std::string key = keyHeader ? keyHeader : "";
        std::string m = method ? method : "";
        // A change waits for the writer, and password hashing for its workers, off the
        // polling thread, which serves its other connections meanwhile; the connection
        // sleeps until the reply is there.
        auto suspend = [req, c] {
            req->dispatched = true;
            MHD_suspend_connection(c);
        };
        auto answer = [req, c](Reply r) {
            req->reply = std::move(r);
            req->ready = true;
            MHD_resume_connection(c);
        };
        if (m == "POST" && isAuth(path)) {
            suspend();
            // Suspended already: the worker hashes, the writer answers.
            self->slowWork->post([self, m, path, key, req, answer] {
                if (auto now = self->route(m, path, req->body, key, Later{{}, answer})) answer(std::move(*now));
            });
            return MHD_YES;
        }
        std::optional<Reply> now = self->route(m, path, req->body, key, Later{suspend, answer});
        if (!now) return MHD_YES;
        req->reply = std::move(*now);
        req->ready = true;
        if (self->game.config().logRequests)
            std::cerr << m << " " << redacted(path) << " " << req->reply.status << "\n";
        return respond(c, req->reply);
    }
};

HttpServer::HttpServer(GameServer& game) : impl_(std::make_unique<Impl>(game)) {}

HttpServer::~HttpServer() { stop(); }

int HttpServer::bind(const std::string& host, int port) {
    Impl& s = *impl_;
    sockaddr_storage addr{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
    if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<std::uint16_t>(port));
    } else if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(port));
        flags |= MHD_USE_IPv6;
    } else {
        std::cerr << "kestrun-server: not a numeric address: " << host << "\n";
        return -1;
    }
    int threads = s.game.config().threads > 0
                      ? s.game.config().threads
                      : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
    s.slowWork = std::make_unique<WorkerPool>(std::max(2, s.game.config().maxConcurrentHashes));
    s.daemon = MHD_start_daemon(
        flags, static_cast<std::uint16_t>(port), nullptr, nullptr, &Impl::onRequest, &s, MHD_OPTION_SOCK_ADDR,
        reinterpret_cast<sockaddr*>(&addr), MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(threads),
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(s.game.config().idleConnectionSec),
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(s.game.config().maxConnections),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(64 * 1024), MHD_OPTION_LISTEN_BACKLOG_SIZE, 1024u,
        MHD_OPTION_LISTENING_ADDRESS_REUSE, 1u, MHD_OPTION_NOTIFY_CONNECTION, &Impl::onConnection, &s,
        MHD_OPTION_URI_LOG_CALLBACK, &Impl::onRequestLine, &s, MHD_OPTION_NOTIFY_COMPLETED, &Impl::onCompleted, &s,
        MHD_OPTION_END);
    if (!s.daemon) return -1;
    const MHD_DaemonInfo* info = MHD_get_daemon_info(s.daemon, MHD_DAEMON_INFO_BIND_PORT);
    s.sweeper = std::thread([&s] { s.sweep(); });
    return info ? info->port : port;
}

void HttpServer::run() {
    std::unique_lock<std::mutex> lock(impl_->stateMutex);
    impl_->stateChanged.wait(lock, [this] { return impl_->stopping || !impl_->daemon; });
}

void HttpServer::stop() {
    Impl& s = *impl_;
    {
        std::lock_guard<std::mutex> lock(s.stateMutex);
        if (s.stopping) return;
        s.stopping = true;
    }
    s.stateChanged.notify_all();
    if (s.sweeper.joinable()) s.sweeper.join();
    // Suspended requests are finished (and resumed) before the daemon goes.
    if (s.slowWork) s.slowWork->shutdown();
    s.game.finishQueuedChanges();
    if (s.daemon) MHD_stop_daemon(s.daemon);
    s.daemon = nullptr;
}

}  // namespace devserver
