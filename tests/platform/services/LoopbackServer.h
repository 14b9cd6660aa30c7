#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace vx {

// An HTTP server on 127.0.0.1 at a port the system picks, for tests and benchmarks of the web
// layer. Bounded: it answers at most `maxRequests` requests (then 503), a held answer waits at
// most `holdLimitSeconds`, and the destructor releases everything and stops it.
class LoopbackServer {
  public:
    explicit LoopbackServer(int maxRequests = 64, int holdLimitSeconds = 20);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Routes, set before Start.
    void Serve(const std::string& path, int status, std::string body,
               std::string contentType = "text/plain");
    // `bytes` of 'x', with a Content-Length or in chunks without one.
    void ServeLarge(const std::string& path, size_t bytes, bool chunked);
    // Answers 200 "late" only once Release is called.
    void ServeHeld(const std::string& path);

    // False when no port could be bound.
    bool Start();
    std::string Url(const std::string& path) const;
    // Requests that reached a handler, and held answers waiting now.
    int requests() const;
    int holding() const;
    void Release();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vx
