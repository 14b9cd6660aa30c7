/*
 * Runs an httplib server on its own thread and answers GET requests from a table of routes keyed
 * by path. A request first passes the counter set up in Start, which turns those over the limit
 * into 503, then reaches Answer, which sends a fixed body, a large one, or blocks until Release.
 * The table has no lock, so it must be filled before Start. The counters are atomic because
 * handlers change them while other threads read them.
 */
#include "LoopbackServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace vx {

struct LoopbackServer::Impl {
    struct Route {
        enum class Kind { Fixed, Large, Held } kind = Kind::Fixed;
        int status = 200;
        std::string body;
        std::string contentType;
        size_t bytes = 0;
        bool chunked = false;
    };

    int maxRequests;
    std::chrono::seconds holdLimit;
    httplib::Server server;
    std::thread thread;
    int port = -1;
    std::map<std::string, Route> routes;
    std::atomic<int> requests{0};
    std::atomic<int> holding{0};
    std::mutex mutex;
    std::condition_variable released;
    // Guarded by mutex and never reset: a held request that arrives after Release is answered at
    // once.
    bool isReleased = false;

    void Answer(const httplib::Request& req, httplib::Response& res) {
        auto it = routes.find(req.path);
        if (it == routes.end()) {
            res.status = 404;
            return;
        }
        const Route& r = it->second;
        switch (r.kind) {
            case Route::Kind::Fixed:
                res.status = r.status;
                res.set_content(r.body, r.contentType.c_str());
                break;
            case Route::Kind::Large:
                if (!r.chunked) {
                    res.set_content(std::string(r.bytes, 'x'), "text/plain");
                    break;
                }
                // The provider runs after Answer has returned, so it keeps its own copy of the
                // size. For 150000 bytes it sends 65536, 65536 and 18928, then finds offset equal
                // to total and ends the body.
                res.set_chunked_content_provider(
                    "text/plain", [total = r.bytes](size_t offset, httplib::DataSink& sink) {
                        if (offset >= total) {
                            sink.done();
                            return true;
                        }
                        const std::string chunk(std::min<size_t>(64 * 1024, total - offset), 'x');
                        return sink.write(chunk.data(), chunk.size());
                    });
                break;
            case Route::Kind::Held: {
                ++holding;
                std::unique_lock lock(mutex);
                // The wait gives up the mutex, so several requests can be held together. Its
                // result is not read: when holdLimit runs out, the answer is the same "late".
                released.wait_for(lock, holdLimit, [this] { return isReleased; });
                --holding;
                res.set_content("late", "text/plain");
                break;
            }
        }
    }
};

LoopbackServer::LoopbackServer(int maxRequests, int holdLimitSeconds)
    : impl_(std::make_unique<Impl>()) {
    impl_->maxRequests = maxRequests;
    impl_->holdLimit = std::chrono::seconds(holdLimitSeconds);
}

LoopbackServer::~LoopbackServer() {
    // Must come before the join, or a held handler could keep the server thread busy until its
    // limit runs out.
    Release();
    if (impl_->thread.joinable()) {
        impl_->server.stop();
        impl_->thread.join();
    }
}

void LoopbackServer::Serve(const std::string& path, int status, std::string body,
                           std::string contentType) {
    Impl::Route r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    impl_->routes[path] = std::move(r);
}

void LoopbackServer::ServeLarge(const std::string& path, size_t bytes, bool chunked) {
    Impl::Route r;
    r.kind = Impl::Route::Kind::Large;
    r.bytes = bytes;
    r.chunked = chunked;
    impl_->routes[path] = std::move(r);
}

void LoopbackServer::ServeHeld(const std::string& path) {
    Impl::Route r;
    r.kind = Impl::Route::Kind::Held;
    impl_->routes[path] = std::move(r);
}

bool LoopbackServer::Start() {
    Impl& s = *impl_;
    s.server.set_read_timeout(5, 0);
    s.server.set_write_timeout(5, 0);
    s.server.set_keep_alive_max_count(4);
    s.server.set_pre_routing_handler([&s](const httplib::Request&, httplib::Response& res) {
        // Refused requests count too: with a limit of 2, the third makes the count 3 and gets 503.
        if (++s.requests <= s.maxRequests) return httplib::Server::HandlerResponse::Unhandled;
        res.status = 503;
        return httplib::Server::HandlerResponse::Handled;
    });
    s.server.Get(".*",
                 [&s](const httplib::Request& req, httplib::Response& res) { s.Answer(req, res); });
    // Binding before the thread starts means the port is known, and Url usable, once Start returns
    // true.
    s.port = s.server.bind_to_any_port("127.0.0.1");
    if (s.port <= 0) return false;
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // stop() only reaches a server that is already listening: wait for it to get there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!s.server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return s.server.is_running();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

int LoopbackServer::requests() const {
    return impl_->requests.load();
}

int LoopbackServer::holding() const {
    return impl_->holding.load();
}

void LoopbackServer::Release() {
    {
        // Setting the flag under the mutex keeps a handler from missing the wake-up between its
        // check and its sleep.
        std::lock_guard lock(impl_->mutex);
        impl_->isReleased = true;
    }
    impl_->released.notify_all();
}

}  // namespace vx
