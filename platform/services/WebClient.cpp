/*
 * Runs downloads as shared WebRequest objects that move forward only when Poll is called. Get
 * either returns a request that has already failed or puts it in pending_, backed by a canned
 * answer or a CurlTransport transfer. Poll first cancels abandoned requests, then delivers
 * transfer results, counts down canned answers and applies timeouts, and last removes what is
 * done. Real and canned answers both pass through Complete, so the same size, status and picture
 * checks apply to them.
 */
#include "platform/services/WebClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/services/CurlTransport.h"

namespace vx {

namespace {

// Slack for rounding in the frame clock, so a sum of frame times just short of the timeout does
// not cost another frame.
constexpr double kTimeEpsilon = 1e-7;

// A setting that is zero, negative or, for the timeout, not finite leaves the default in place.
// Picture limits are not read from the settings.
WebClient::Limits LimitsFromSettings(const Settings& settings) {
    WebClient::Limits limits;
    const double timeout = settings.GetNumber("webTimeoutSeconds", limits.timeoutSeconds);
    if (timeout > 0 && std::isfinite(timeout)) limits.timeoutSeconds = timeout;
    const int maxBytes = settings.GetInt("webMaxBytes", static_cast<int>(limits.maxBytes));
    if (maxBytes > 0) limits.maxBytes = static_cast<size_t>(maxBytes);
    return limits;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Why a download of `url` cannot start, or empty when it can.
std::string AddressProblem(const std::string& url) {
    const size_t sep = url.find("://");
    // An empty address ends up here too, which makes it count as offline rather than malformed.
    if (sep == std::string::npos) return "offline: no address set";
    const std::string scheme = Lower(std::string_view(url).substr(0, sep));
    if (scheme != "http" && scheme != "https") return "unsupported address scheme " + scheme;
    const size_t hostEnd = url.find_first_of("/?#", sep + 3);
    if (url.substr(sep + 3, hostEnd - (sep + 3)).empty()) return "no host in the address";
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "malformed address";
    return {};
}

}  // namespace

WebClient::CannedAnswer WebClient::CannedAnswer::Ok(std::string body, int frames) {
    return Status(200, std::move(body), frames);
}

WebClient::CannedAnswer WebClient::CannedAnswer::Status(long status, std::string body, int frames) {
    CannedAnswer a;
    a.status = status;
    a.body = std::move(body);
    a.frames = frames;
    return a;
}

WebClient::CannedAnswer WebClient::CannedAnswer::Failure(std::string error, int frames) {
    CannedAnswer a;
    // No HTTP answer exists, so the status is 0; Complete recognises the failure by the error
    // text.
    a.status = 0;
    a.error = std::move(error);
    a.frames = frames;
    return a;
}

WebClient::CannedAnswer WebClient::CannedAnswer::Hanging() {
    CannedAnswer a;
    a.hangs = true;
    return a;
}

WebClient::WebClient(Engine& engine) : WebClient(engine, LimitsFromSettings(engine.settings())) {}

WebClient::WebClient(Engine& engine, Limits limits)
    : Service(engine), limits_(limits), decoder_(limits.picture) {
    // reachability_ is only reported to callers; Get does not consult it, so downloads are tried
    // even when it says not reachable.
    const std::string how = engine.settings().GetString("networkReachability", "none");
    if (how == "carrier")
        reachability_ = Reachability::ViaCarrierData;
    else if (how == "wifi")
        reachability_ = Reachability::ViaLocalAreaNetwork;
    else if (how != "none")
        engine.log().Write("web: setting networkReachability \"" + how +
                           "\" is not none, carrier or wifi; not reachable");
}

WebClient::~WebClient() {
    // Callers may still hold these requests, so each gets a final state instead of staying pending
    // for good.
    for (auto& r : pending_) r->Finish(WebRequest::State::Cancelled, 0, "cancelled: the run ended");
}

std::shared_ptr<WebRequest> WebClient::GetText(const std::string& url, Object* owner) {
    return Get(url, WebRequest::Kind::Text, owner);
}

std::shared_ptr<WebRequest> WebClient::GetPicture(const std::string& url, Object* owner) {
    return Get(url, WebRequest::Kind::Picture, owner);
}

// The key is the exact address text. A canned request already waiting for this address gets the
// new answer.
void WebClient::SetCannedAnswer(const std::string& url, CannedAnswer answer) {
    canned_[url] = std::move(answer);
}

CurlTransport& WebClient::transport() {
    // Made on demand, so a run with only canned answers never creates a transport.
    if (!transport_) transport_ = std::make_unique<CurlTransport>();
    return *transport_;
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, WebRequest::Kind kind,
                                           Object* owner) {
    std::shared_ptr<WebRequest> r(new WebRequest(url, kind, owner));
    r->startedAt_ = engine().unscaledTime();
    r->timeout_ = limits_.timeoutSeconds;
    r->maxBytes_ = limits_.maxBytes;
    Record("web", (kind == WebRequest::Kind::Picture ? "GET picture " : "GET ") + url);
    // Looked up before the address check, so a test can answer an address that would otherwise
    // fail as offline.
    if (auto it = canned_.find(url); it != canned_.end()) {
        // At least 1, so the answer waits for a Poll and is not ready inside this call. -1 marks a
        // hanging request, which the countdown skips and only the timeout or a cancellation ends.
        r->cannedFrames_ = it->second.hangs ? -1 : std::max(it->second.frames, 1);
        pending_.push_back(r);
        return r;
    }
    if (std::string problem = AddressProblem(url); !problem.empty()) {
        // Already finished when the caller gets it, and never added to pending_.
        r->Finish(WebRequest::State::Failed, 0, std::move(problem));
        return r;
    }
    CurlTransport::Options options;
    options.maxBytes = limits_.maxBytes;
    // A backstop on the wall clock for stalled frames; the timeout that counts is the frames'.
    options.timeoutMs = static_cast<long>(limits_.timeoutSeconds * 1000) + 30000;
    std::string error;
    r->transfer_ = transport().Start(url, options, error);
    // An id of 0 means that no transfer was started; transfer_ uses it the same way.
    if (!r->transfer_) {
        r->Finish(WebRequest::State::Failed, 0, std::move(error));
        return r;
    }
    pending_.push_back(r);
    return r;
}

// The checks run in order: error, size, status, then content. The first that fails decides the
// message, so an oversized 404 is reported as too large.
void WebClient::Complete(WebRequest& r, long status, std::string body, std::string error) {
    // The transfer is over, so the id is cleared to keep Drop from cancelling it later.
    r.transfer_ = 0;
    if (!error.empty()) {
        r.text_.clear();
        r.Finish(WebRequest::State::Failed, status, std::move(error));
        return;
    }
    // Canned bodies do not go through the transport's own limit, so the size is checked here for
    // both. A body of exactly maxBytes_ passes.
    if (body.size() > r.maxBytes_) {
        r.Finish(WebRequest::State::Failed, status,
                 "answer larger than " + std::to_string(r.maxBytes_) + " bytes");
        return;
    }
    if (status >= 400) {
        // The body of an error answer is kept, even for a picture request, beside the failed
        // state.
        r.text_ = std::move(body);
        r.Finish(WebRequest::State::Failed, status, "HTTP " + std::to_string(status));
        return;
    }
    if (r.kind_ == WebRequest::Kind::Picture) {
        std::string why;
        auto picture = decoder_.Decode(body, why);
        if (!picture) {
            r.Finish(WebRequest::State::Failed, status, "not a usable picture: " + why);
            return;
        }
        r.picture_ = std::make_shared<const Picture>(std::move(*picture));
    } else {
        r.text_ = std::move(body);
    }
    r.Finish(WebRequest::State::Succeeded, status, "");
}

void WebClient::Drop(WebRequest& r) {
    // A canned request has no transfer, and transport_ may not exist, so both are tested.
    if (r.transfer_ && transport_) transport_->Cancel(r.transfer_);
    r.transfer_ = 0;
}

void WebClient::Poll() {
    if (pending_.empty()) return;
    // Requests nobody can read any more, or whose owner has gone, end before their answer.
    for (auto& r : pending_) {
        if (r->isDone()) continue;
        // owned_ separates a request whose owner is gone from one that never had an owner. A use
        // count of 1 below means that only pending_ still holds the request.
        if (r->owned_ && !r->owner_)
            r->Finish(WebRequest::State::Cancelled, 0, "cancelled: its owner was destroyed");
        else if (r.use_count() == 1)
            r->Finish(WebRequest::State::Cancelled, 0, "cancelled: nobody waits for it");
    }
    // Cancelled before the transport is polled, so no result is taken for a request that has
    // ended.
    for (auto& r : pending_)
        if (r->isDone()) Drop(*r);
    if (transport_) {
        std::vector<CurlTransport::Result> finished;
        transport_->Poll(finished);
        // Results are matched by transfer id. Complete clears that id and ends the request, so a
        // moved-from body is not delivered twice.
        for (auto& f : finished)
            for (auto& r : pending_)
                if (r->transfer_ == f.id && !r->isDone())
                    Complete(*r, f.status, std::move(f.body), std::move(f.error));
    }
    const double now = engine().unscaledTime();
    for (auto& r : pending_) {
        if (r->isDone()) continue;
        // With frames = 3 the count goes 2, 1, 0 over three polls and the answer comes on the
        // third. It is tested before the timeout, so an answer due in the same frame wins.
        if (r->cannedFrames_ > 0 && --r->cannedFrames_ == 0) {
            // The answer as it stands now: a test may have changed it since the request.
            if (auto it = canned_.find(r->url_); it != canned_.end())
                Complete(*r, it->second.status, it->second.body, it->second.error);
            else
                Complete(*r, 0, "", "no answer");
            continue;
        }
        if (now - r->startedAt_ >= r->timeout_ - kTimeEpsilon) {
            // The transfer is stopped before Finish, so no late answer can arrive.
            Drop(*r);
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", r->timeout_);
            r->Finish(WebRequest::State::Failed, 0,
                      std::string("timed out after ") + seconds + " s");
        }
    }
    // Removal waits until the loops are over, so none of them erases from the vector it is
    // walking.
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(), [](const auto& r) { return r->isDone(); }),
        pending_.end());
}

void WebClient::WaitForActivity(int timeoutMs) {
    // Without a transport it returns at once, even if canned requests are pending, as those only
    // need frames.
    if (transport_) transport_->Wait(timeoutMs);
}

}  // namespace vx
