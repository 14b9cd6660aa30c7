/*
 * Records how a request ended and lets a timed sequence wait for that by polling its state.
 */
#include "platform/services/WebRequest.h"

namespace vx {

WebRequest::WebRequest(std::string url, Kind kind, Object* owner)
    : url_(std::move(url)), kind_(kind), owned_(owner != nullptr), owner_(owner) {}

WaitUntil WebRequest::Done() const {
    // The captured shared_ptr keeps the request alive for as long as something waits on it.
    return WaitUntil{[self = shared_from_this()] { return self->isDone(); }};
}

void WebRequest::Cancel() {
    // A request that has already ended keeps its first outcome.
    if (state_ == State::Pending) Finish(State::Cancelled, 0, "cancelled");
}

void WebRequest::Finish(State state, long status, std::string error) {
    state_ = state;
    status_ = status;
    error_ = std::move(error);
}

}  // namespace vx
