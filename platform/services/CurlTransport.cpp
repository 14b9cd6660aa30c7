/*
 * Runs HTTP transfers without blocking by joining libcurl's socket interface to one epoll set.
 * Start hands a transfer to libcurl, which then calls OnSocket and OnTimer to say which sockets to
 * watch and when it wants to be called again. Drive feeds ready sockets and the expired timer back
 * to it, OnBody gathers the answer meanwhile, and Collect turns finished transfers into results.
 * The transfer map owns every running handle, and a handle leaves libcurl's multi handle before it
 * is freed.
 */
#include "platform/services/CurlTransport.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>

namespace vx {

namespace {

// libcurl is opened the first time a transfer is set up, not linked: it and the TLS, name and
// login libraries it needs take longer to map at start than a whole headless level takes to
// play, and most runs never go online.

// Every libcurl function used here, named once: the table's members and the lookups follow it.
#define VX_CURL_FUNCTIONS(X) \
    X(global_init)           \
    X(easy_init)             \
    X(easy_setopt)           \
    X(easy_getinfo)          \
    X(easy_cleanup)          \
    X(easy_strerror)         \
    X(multi_init)            \
    X(multi_setopt)          \
    X(multi_add_handle)      \
    X(multi_remove_handle)   \
    X(multi_socket_action)   \
    X(multi_info_read)       \
    X(multi_cleanup)

struct CurlApi {
#define VX_CURL_MEMBER(name) decltype(&curl_##name) name = nullptr;
    VX_CURL_FUNCTIONS(VX_CURL_MEMBER)
#undef VX_CURL_MEMBER
    std::string error;  // why it could not be opened; empty when it was
};

// Keeps the first failure's text, so later missing functions do not overwrite it.
template <class F>
bool Resolve(void* lib, const char* name, F& to, std::string& error) {
    to = reinterpret_cast<F>(dlsym(lib, name));
    if (!to && error.empty()) error = std::string("libcurl has no ") + name;
    return to != nullptr;
}

CurlApi OpenCurl() {
    CurlApi a;
    void* lib = nullptr;
    for (const char* name : {"libcurl.so.4", "libcurl.so"})
        if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!lib) {
        const char* why = dlerror();
        a.error = std::string("libcurl could not be loaded: ") + (why ? why : "not found");
        return a;
    }
    // Kept open for the rest of the run: libcurl keeps global state.
    bool all = true;  // the error names the first one missing
// Resolve stands before `&& all` so that every function is looked up even after one is missing;
// the other order would stop at the first gap.
#define VX_CURL_RESOLVE(name) all = Resolve(lib, "curl_" #name, a.name, a.error) && all;
    VX_CURL_FUNCTIONS(VX_CURL_RESOLVE)
#undef VX_CURL_RESOLVE
    if (all && a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) a.error = "libcurl could not start";
    return a;
}

// Opened once, on first use; a failure stays (and says why on every transfer).
const CurlApi& Curl() {
    static const CurlApi api = OpenCurl();
    return api;
}

std::string TooLarge(size_t maxBytes) {
    return "answer larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

// Lives on the heap because libcurl keeps raw pointers to it and to its error buffer; a rehash of
// the map leaves its address alone.
struct CurlTransport::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    std::string body;
    size_t maxBytes = 0;
    bool overflow = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Runs before the members are destroyed, so the error buffer still exists while libcurl closes
    // the handle.
    ~Transfer() {
        if (easy) Curl().easy_cleanup(easy);
    }
};

size_t CurlTransport::OnBody(char* data, size_t size, size_t count, void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    const size_t n = size * count;
    // An answer of exactly maxBytes fits. With a cap of 100 and 90 bytes held, a piece of 10 is
    // kept and one of 11 ends the transfer.
    if (t->body.size() + n > t->maxBytes) {
        t->overflow = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

int CurlTransport::OnSocket(void*, int socket, int what, void* self, void*) {
    auto* t = static_cast<CurlTransport*>(self);
    if (what == CURL_POLL_REMOVE) {
        // A socket that could not be added to the epoll set is not in sockets_, so there is
        // nothing to take out for it.
        if (t->sockets_.erase(socket)) epoll_ctl(t->epoll_, EPOLL_CTL_DEL, socket, nullptr);
        return 0;
    }
    epoll_event ev{};
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) ev.events |= EPOLLIN;
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) ev.events |= EPOLLOUT;
    ev.data.fd = socket;
    // epoll refuses to add a descriptor twice or to modify one it does not hold, so sockets_
    // decides between the two.
    const bool known = t->sockets_.count(socket) > 0;
    if (epoll_ctl(t->epoll_, known ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, socket, &ev) == 0)
        t->sockets_.insert(socket);
    return 0;
}

// libcurl has one timer per multi handle: each call replaces the previous time, and a negative
// timeout cancels it.
int CurlTransport::OnTimer(CURLM*, long timeoutMs, void* self) {
    auto* t = static_cast<CurlTransport*>(self);
    if (timeoutMs < 0)
        t->timerDue_.reset();
    else
        t->timerDue_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    return 0;
}

// A failure here is not reported at once: the members keep their empty values and Start turns that
// into an error.
CurlTransport::CurlTransport() {
    const CurlApi& c = Curl();
    if (!c.error.empty()) return;
    multi_ = c.multi_init();
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    if (!multi_) return;
    c.multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &OnSocket);
    c.multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    c.multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &OnTimer);
    c.multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

// Handles must leave the multi handle before they are freed. The epoll descriptor closes last
// because libcurl may still call OnSocket during the clean-up.
CurlTransport::~CurlTransport() {
    for (auto& [id, t] : transfers_) Curl().multi_remove_handle(multi_, t->easy);
    transfers_.clear();
    if (multi_) Curl().multi_cleanup(multi_);
    if (epoll_ >= 0) close(epoll_);
}

uint64_t CurlTransport::Start(const std::string& url, const Options& options, std::string& error) {
    const CurlApi& c = Curl();
    if (!c.error.empty()) {
        error = "the web layer could not start: " + c.error;
        return 0;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = c.easy_init();
    if (!multi_ || epoll_ < 0 || !t->easy) {
        error = "the web layer could not start";
        return 0;
    }
    // Ids start at 1, which leaves 0 free to mean failure.
    t->id = nextId_++;
    t->maxBytes = options.maxBytes;
    CURL* e = t->easy;
    c.easy_setopt(e, CURLOPT_URL, url.c_str());
    c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    c.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(e, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
    // Stops an answer whose announced length is already too large; OnBody catches those that
    // announce none or grow past the cap.
    c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    c.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    c.easy_setopt(e, CURLOPT_USERAGENT, "Vantorix");
    c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    c.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Lets Collect get from a finished easy handle back to its Transfer.
    c.easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // Adding makes libcurl ask for an early timeout through OnTimer, and the next Drive starts the
    // transfer from it. On failure `t` still owns the handle and frees it.
    if (c.multi_add_handle(multi_, e) != CURLM_OK) {
        error = "the web layer could not start";
        return 0;
    }
    const uint64_t id = t->id;
    transfers_.emplace(id, std::move(t));
    return id;
}

void CurlTransport::Cancel(uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Curl().multi_remove_handle(multi_, it->second->easy);
    transfers_.erase(it);
}

void CurlTransport::Poll(std::vector<Result>& done) {
    if (transfers_.empty()) return;
    Drive(0);
    Collect(done);
}

// Results stay queued in libcurl until the next Poll collects them.
void CurlTransport::Wait(int timeoutMs) {
    if (transfers_.empty()) return;
    Drive(timeoutMs);
}

void CurlTransport::Drive(int waitMs) {
    if (timerDue_) {
        // Rounded up so that the wait does not end just short of the timer: 0.4 ms left becomes 1
        // ms. A timer already past gives 0, and a `waitMs` of 0 stays 0.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                              *timerDue_ - std::chrono::steady_clock::now())
                              .count();
        waitMs = static_cast<int>(std::max<long long>(0, std::min<long long>(waitMs, left)));
    }
    if (!sockets_.empty() || waitMs > 0) {
        epoll_event events[32];
        const int ready = epoll_wait(epoll_, events, 32, waitMs);
        int running = 0;
        for (int i = 0; i < ready; ++i) {
            const uint32_t r = events[i].events;
            int mask = 0;
            // A hang-up counts as readable so that libcurl reads the end of the stream and
            // finishes the transfer.
            if (r & (EPOLLIN | EPOLLHUP)) mask |= CURL_CSELECT_IN;
            if (r & EPOLLOUT) mask |= CURL_CSELECT_OUT;
            if (r & EPOLLERR) mask |= CURL_CSELECT_ERR;
            Curl().multi_socket_action(multi_, events[i].data.fd, mask, &running);
        }
    }
    if (timerDue_ && *timerDue_ <= std::chrono::steady_clock::now()) {
        // Cleared before the call, since libcurl may set a new time through OnTimer during it;
        // clearing afterwards would lose that one.
        timerDue_.reset();
        int running = 0;
        Curl().multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
    }
}

void CurlTransport::Collect(std::vector<Result>& done) {
    int left = 0;
    while (CURLMsg* m = Curl().multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        Curl().easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        Result r;
        r.id = t->id;
        Curl().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
        const CURLcode code = m->data.result;
        // Tested first because an overflow in OnBody reaches here as a plain write error, which
        // would hide the real reason.
        if (t->overflow || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = TooLarge(t->maxBytes);
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.error = "timed out";
        } else if (code != CURLE_OK) {
            r.error = t->errorBuffer[0] ? t->errorBuffer : Curl().easy_strerror(code);
        } else {
            // A status such as 404 also ends here, with its body and no error.
            r.body = std::move(t->body);
        }
        done.push_back(std::move(r));
        Cancel(t->id);  // m points into the handle: not used after this
    }
}

}  // namespace vx

#undef VX_CURL_FUNCTIONS
