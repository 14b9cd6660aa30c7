#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/services/PictureDecoder.h"
#include "platform/services/Service.h"
#include "platform/services/WebRequest.h"

namespace vx {

class CurlTransport;

// The engine's web layer: text and picture downloads that complete at the start of a frame,
// on the main loop. Requests are polled once per frame and never block. An address that is not
// set (no http:// or https:// host, as with the offline default settings) fails at once as
// offline. A request with an owner is cancelled when the owner is destroyed.
class WebClient : public Service {
  public:
    using Interface = WebClient;

    struct Limits {
        double timeoutSeconds = 15;  // of unscaled frame time, so runs replay alike
        size_t maxBytes = 4u << 20;
        PictureDecoder::Limits picture;
    };
    // A prepared answer for one address (tests, scenario set-ups): it arrives `frames` frames
    // after the request, or never when it hangs. A status of 400 or more is an error answer;
    // a non-empty `error` is a failure without an answer.
    struct CannedAnswer {
        long status = 200;
        std::string body;
        std::string error;
        int frames = 1;
        bool hangs = false;

        static CannedAnswer Ok(std::string body, int frames = 1);
        static CannedAnswer Status(long status, std::string body = "", int frames = 1);
        static CannedAnswer Failure(std::string error, int frames = 1);
        static CannedAnswer Hanging();
    };
    enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

    // Limits from the settings "webTimeoutSeconds" and "webMaxBytes".
    explicit WebClient(Engine& engine);
    WebClient(Engine& engine, Limits limits);
    ~WebClient() override;

    std::shared_ptr<WebRequest> GetText(const std::string& url, Object* owner = nullptr);
    std::shared_ptr<WebRequest> GetPicture(const std::string& url, Object* owner = nullptr);

    // How the device reaches the network, from the setting "networkReachability" ("none",
    // "carrier" or "wifi"; the default is "none").
    Reachability reachability() const { return reachability_; }
    void SetReachability(Reachability reachability) { reachability_ = reachability; }

    void SetCannedAnswer(const std::string& url, CannedAnswer answer);
    void ClearCannedAnswers() { canned_.clear(); }

    size_t inFlight() const { return pending_.size(); }
    const Limits& limits() const { return limits_; }
    // Blocks until a transfer's socket is ready or `timeoutMs` passes (tools, tests); frames
    // still do the work.
    void WaitForActivity(int timeoutMs);

    void Poll() override;

  private:
    std::shared_ptr<WebRequest> Get(const std::string& url, WebRequest::Kind kind, Object* owner);
    void Complete(WebRequest& request, long status, std::string body, std::string error);
    void Drop(WebRequest& request);
    CurlTransport& transport();

    Limits limits_;
    PictureDecoder decoder_;
    Reachability reachability_ = Reachability::NotReachable;
    std::unique_ptr<CurlTransport> transport_;  // made by the first real download
    std::vector<std::shared_ptr<WebRequest>> pending_;
    std::unordered_map<std::string, CannedAnswer> canned_;
};

}  // namespace vx
