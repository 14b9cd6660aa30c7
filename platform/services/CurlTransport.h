#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef void CURLM;

namespace vx {

// HTTP(S) transfers on libcurl's multi interface, driven from the main loop: Poll never
// blocks and nothing here starts a thread of its own. TLS peers are verified; only http and
// https are spoken, redirects included; an answer over its size cap is cut off as an error.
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
    // Blocks until one of the transfers' sockets is ready or `timeoutMs` has passed: for
    // tools and tests that wait for an answer between frames.
    void Wait(int timeoutMs);
    size_t active() const { return transfers_.size(); }

  private:
    struct Transfer;
    static size_t OnBody(char* data, size_t size, size_t count, void* transfer);
    CURLM* multi_ = nullptr;
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
    uint64_t nextId_ = 1;
};

}  // namespace vx
