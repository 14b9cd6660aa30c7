#pragma once
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/services/Picture.h"

namespace vx {

// One download, shared by the code that asked for it and the web client. Its answer arrives at
// the start of a frame; a timed sequence waits for it with `co_await request->Done();`.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    enum class Kind { Text, Picture };
    enum class State { Pending, Succeeded, Failed, Cancelled };

    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }
    State state() const { return state_; }
    bool isDone() const { return state_ != State::Pending; }
    bool succeeded() const { return state_ == State::Succeeded; }
    // The HTTP status of the answer; 0 when none came.
    long status() const { return status_; }
    // Why it failed or was cancelled; empty while pending and on success.
    const std::string& error() const { return error_; }
    // The body as received: the text of a text request (also of an error answer).
    const std::string& text() const { return text_; }
    // The decoded picture of a picture request that succeeded.
    const std::shared_ptr<const Picture>& picture() const { return picture_; }

    // A wait for a timed sequence that ends once the request is done, however it ended.
    WaitUntil Done() const;
    // Stops it at once; the transfer is dropped at the next poll.
    void Cancel();

  private:
    friend class WebClient;
    WebRequest(std::string url, Kind kind, Object* owner);
    void Finish(State state, long status, std::string error);

    std::string url_;
    Kind kind_;
    State state_ = State::Pending;
    long status_ = 0;
    std::string error_;
    std::string text_;
    std::shared_ptr<const Picture> picture_;
    bool owned_ = false;
    Ref<Object> owner_;
    double startedAt_ = 0;
    double timeout_ = 0;
    size_t maxBytes_ = 0;
    uint64_t transfer_ = 0;  // the transport's id, 0 for canned and failed-at-once requests
    int cannedFrames_ = 0;
};

}  // namespace vx
