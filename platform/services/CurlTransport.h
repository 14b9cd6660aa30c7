#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

typedef void CURLM;

namespace vx {

// HTTP(S) transfers on libcurl's multi interface, driven from the main loop: Poll never
// blocks and nothing here starts a thread of its own. TLS peers are verified; only http and
// https are spoken, redirects included; an answer over its size cap is cut off as an error.
// libcurl is told which sockets are ready (one epoll wait over all of them) rather than asked to
// look at every transfer, so transfers that wait cost next to nothing per frame.
class CurlTransport {
  public:
    struct Options {
        long timeoutMs = 15000;
        size_t maxBytes = 4u << 20;
    };
    struct Result {
        uint64_t id = 0;
        long status = 0;
        std::string body;
        std::string error;  // empty when an answer (of any status) arrived whole
    };

    CurlTransport();
    ~CurlTransport();
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    // An id for the transfer, or 0 with `error` when it cannot start.
    uint64_t Start(const std::string& url, const Options& options, std::string& error);
    // Drops a transfer that has not finished; its connection is closed.
    void Cancel(uint64_t id);
    // Moves the transfers that have finished since the last call into `done`.
    void Poll(std::vector<Result>& done);
    // Blocks until one of the transfers' sockets is ready, libcurl has work due, or
    // `timeoutMs` has passed: for tools and tests that wait for an answer between frames.
    void Wait(int timeoutMs);
    size_t active() const { return transfers_.size(); }

  private:
    struct Transfer;
    using TimePoint = std::chrono::steady_clock::time_point;
    static size_t OnBody(char* data, size_t size, size_t count, void* transfer);
    static int OnSocket(void* easy, int socket, int what, void* self, void* socketData);
    static int OnTimer(CURLM* multi, long timeoutMs, void* self);
    // Lets libcurl act on ready sockets and due timers; `waitMs` > 0 blocks that long at most.
    void Drive(int waitMs);
    void Collect(std::vector<Result>& done);

    CURLM* multi_ = nullptr;
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
    uint64_t nextId_ = 1;
    int epoll_ = -1;
    std::unordered_set<int> sockets_;  // those in the epoll set
    std::optional<TimePoint> timerDue_;
};

}  // namespace vx
