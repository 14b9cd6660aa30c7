/*
 * Drives the web client of an engine against a loopback server and against canned answers, frame
 * by frame. A request starts with GetText or GetPicture, stays Pending while frames are stepped,
 * and ends as Succeeded, Failed or Cancelled; the tests read its state, status, error and body
 * from the handle they got back. Requests to the loopback server need both socket activity and
 * engine steps, which the fixture's helpers alternate. Canned answers and timeouts are counted in
 * frames, so those tests step an exact number of them.
 */
#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "TestPictures.h"
#include "platform/core/Core.h"
#include "platform/core/Settings.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/services/WebClient.h"

namespace vx {
namespace {

using State = WebRequest::State;

class WebClientTest : public ::testing::Test {
  protected:
    // The routes are registered before the server starts, so a request cannot arrive ahead of its
    // route. The two large answers are 10 MiB, 10485760 bytes, well past the client's cap of
    // 4194304.
    void SetUp() override {
        server.Serve("/text", 200, "hello from loopback");
        server.Serve("/missing", 404, "not here");
        server.ServeLarge("/big", 10u << 20, false);
        server.ServeLarge("/big-chunked", 10u << 20, true);
        server.ServeHeld("/hold");
        server.Serve("/picture", 200, EncodePng(3, 2, Gradient(3, 2)), "image/png");
        server.Serve("/garbage", 200, "definitely not a picture", "image/png");
        ASSERT_TRUE(server.Start());
    }

    WebClient& web() { return Services::Of(engine).web(); }

    // Frames until the request ends, waiting for the sockets between them instead of
    // spinning; bounded well inside the request's own timeout.
    void StepUntilDone(const WebRequest& r, int maxFrames = 600) {
        // Sixty steps make one second of frame time, so 600 frames are 10 seconds. Running out of
        // frames is not reported here: the request is simply still Pending, and the caller's own
        // check of the state has to catch it.
        for (int i = 0; i < maxFrames && !r.isDone(); ++i) {
            web().WaitForActivity(100);
            engine.Step();
        }
    }
    void StepUntilHeld(int count) {
        for (int i = 0; i < 600 && server.holding() < count; ++i) {
            web().WaitForActivity(20);
            engine.Step();
        }
        // A fatal assertion in a helper returns from the helper alone, so after a failure here the
        // calling test still runs on.
        ASSERT_EQ(server.holding(), count);
    }

    // Members are destroyed in reverse order, so the engine and its client go first, while the
    // server they talk to still exists.
    LoopbackServer server;
    Engine engine;
};

TEST_F(WebClientTest, GoodAnswerArrivesAtTheStartOfAFrame) {
    auto r = web().GetText(server.Url("/text"));
    // Nothing is delivered before a frame has run, however quickly the server answers.
    EXPECT_EQ(r->state(), State::Pending);
    StepUntilDone(*r);
    ASSERT_EQ(r->state(), State::Succeeded) << r->error();
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->text(), "hello from loopback");
    EXPECT_TRUE(r->error().empty());
    EXPECT_EQ(web().inFlight(), 0u);
}

TEST_F(WebClientTest, ErrorStatusFailsAndKeepsTheBody) {
    auto r = web().GetText(server.Url("/missing"));
    StepUntilDone(*r);
    EXPECT_EQ(r->state(), State::Failed);
    // The server did answer, so status and body stay readable beside the error. A request that
    // fails at the size cap, in the next test, keeps no body.
    EXPECT_EQ(r->status(), 404);
    EXPECT_EQ(r->error(), "HTTP 404");
    EXPECT_EQ(r->text(), "not here");
}

TEST_F(WebClientTest, AnswerOverTheSizeCapFailsWithNothingKept) {
    // The two routes differ in the last argument of ServeLarge, so the cap is checked for both
    // ways of sending the same 10 MiB.
    for (const char* path : {"/big", "/big-chunked"}) {
        auto r = web().GetText(server.Url(path));
        StepUntilDone(*r);
        EXPECT_EQ(r->state(), State::Failed) << path;
        EXPECT_EQ(r->error(), "answer larger than 4194304 bytes") << path;
        EXPECT_TRUE(r->text().empty()) << path;
    }
}

TEST_F(WebClientTest, SlowAnswerFailsWhenItsFrameTimeRunsOut) {
    WebClient::Limits limits;
    limits.timeoutSeconds = 1;
    // Installs a client with a timeout of one second in this engine; the test uses the returned
    // reference to reach it and its count of requests in flight.
    auto& client = Services::Of(engine).Install<WebClient>(limits);
    auto r = client.GetText(server.Url("/hold"));
    // At 60 frames to the second, 59 steps leave the request 1/60 s short of its limit. No real
    // second has to pass, since the timeout follows frame time.
    engine.Step(59);
    EXPECT_EQ(r->state(), State::Pending);
    engine.Step();  // a second of frames
    EXPECT_EQ(r->state(), State::Failed);
    EXPECT_EQ(r->error(), "timed out after 1 s");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(WebClientTest, DestroyingTheOwnerCancelsTheRequest) {
    GameObject* owner = engine.CreateObject("Reader");
    GameObject* other = engine.CreateObject("Other");
    auto mine = web().GetText(server.Url("/hold"), owner);
    auto theirs = web().GetText(server.Url("/hold"), other);
    // Both requests must have reached the server first, so that the cancellation meets a transfer
    // under way and not one still waiting to start.
    StepUntilHeld(2);
    engine.Destroy(owner);
    engine.Step();  // destroyed at the end of this frame
    engine.Step();
    EXPECT_EQ(mine->state(), State::Cancelled);
    EXPECT_EQ(mine->error(), "cancelled: its owner was destroyed");
    EXPECT_EQ(theirs->state(), State::Pending);
    EXPECT_EQ(web().inFlight(), 1u);
    // Lets the held answers go. The request of the surviving owner then completes normally, which
    // shows that cancelling one left the other's transfer intact.
    server.Release();
    StepUntilDone(*theirs);
    EXPECT_EQ(theirs->text(), "late");
}

TEST_F(WebClientTest, CancelEndsAtOnceAndARequestNobodyHoldsIsDropped) {
    auto r = web().GetText(server.Url("/hold"));
    web().GetText(server.Url("/hold"));  // the answer is not kept by anyone
    r->Cancel();
    // Cancel changes the state at once, without a frame. The count of requests in flight is
    // checked after a step, which also gives the client the chance to drop the request whose
    // handle was discarded.
    EXPECT_EQ(r->state(), State::Cancelled);
    engine.Step();
    EXPECT_EQ(web().inFlight(), 0u);
}

TEST_F(WebClientTest, OfflineDefaultFailsAtOnceWithoutAFrame) {
    const std::string base = engine.settings().GetString("configBaseUrl");
    // The test depends on the default settings having no base address. With one set, the request
    // below would be an ordinary fetch instead of an immediate failure.
    ASSERT_TRUE(base.empty());
    auto r = web().GetText(base + "common/allcomman.xml");
    EXPECT_EQ(r->state(), State::Failed);
    EXPECT_EQ(r->error(), "offline: no address set");
    EXPECT_EQ(web().inFlight(), 0u);
    EXPECT_EQ(web().reachability(), WebClient::Reachability::NotReachable);
}

TEST_F(WebClientTest, OnlyHttpAndHttpsAreFetched) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        auto r = web().GetText(url);
        EXPECT_EQ(r->state(), State::Failed) << url;
        EXPECT_NE(r->error().find("unsupported address scheme"), std::string::npos) << url;
    }
}

TEST_F(WebClientTest, PictureRequestsDecodeOrFail) {
    auto good = web().GetPicture(server.Url("/picture"));
    auto bad = web().GetPicture(server.Url("/garbage"));
    StepUntilDone(*good);
    StepUntilDone(*bad);
    ASSERT_EQ(good->state(), State::Succeeded) << good->error();
    ASSERT_TRUE(good->picture());
    EXPECT_EQ(good->picture()->width(), 3);
    EXPECT_EQ(good->picture()->height(), 2);
    EXPECT_EQ(bad->state(), State::Failed);
    EXPECT_FALSE(bad->picture());
    // Searching backwards from position 0 can match at the very start alone, so this checks the
    // prefix and leaves the decoder's own detail free to vary.
    EXPECT_EQ(bad->error().rfind("not a usable picture", 0), 0u) << bad->error();
}

TEST_F(WebClientTest, CannedAnswersArriveAfterTheirFrames) {
    const std::string url = "https://config.invalid/allcomman.xml";
    // The second argument is the number of frames until the answer: still Pending after two steps,
    // there after the third. The 404 and the failure have both arrived within those two.
    web().SetCannedAnswer(url, WebClient::CannedAnswer::Ok("<GameData/>", 3));
    web().SetCannedAnswer("https://config.invalid/gone", WebClient::CannedAnswer::Status(404));
    web().SetCannedAnswer("https://config.invalid/down",
                          WebClient::CannedAnswer::Failure("could not connect"));
    auto r = web().GetText(url);
    auto gone = web().GetText("https://config.invalid/gone");
    auto down = web().GetText("https://config.invalid/down");
    engine.Step(2);
    EXPECT_EQ(r->state(), State::Pending);
    EXPECT_EQ(gone->error(), "HTTP 404");
    EXPECT_EQ(down->error(), "could not connect");
    engine.Step();
    EXPECT_EQ(r->text(), "<GameData/>");
}

TEST_F(WebClientTest, HangingCannedAnswerTimesOut) {
    web().SetCannedAnswer("https://config.invalid/x", WebClient::CannedAnswer::Hanging());
    auto r = web().GetText("https://config.invalid/x");
    // Advance takes seconds. Stopping half a second short and then adding that half brackets the
    // timeout, whatever the default limit is.
    engine.Advance(web().limits().timeoutSeconds - 0.5);
    EXPECT_EQ(r->state(), State::Pending);
    engine.Advance(0.5);
    EXPECT_EQ(r->state(), State::Failed);
}

// A timed sequence waits on the request and reads the answer when it resumes.
class WebProbe : public Component {
  public:
    std::string url;
    std::string got;
    bool resumed = false;
    Routine Fetch() {
        // Passing the component makes it the owner, so destroying it would cancel the request. The
        // handle is a local of the coroutine and lives across the wait, which keeps the answer
        // readable after it resumes.
        auto r = Services::Of(engine()).web().GetText(url, this);
        co_await r->Done();
        resumed = true;
        got = r->succeeded() ? r->text() : r->error();
    }
};
VX_REFLECT(WebProbe) {
    // Registers the sequence under the text that StartCoroutine is given in the test below; the
    // two strings must stay equal.
    t.Sequence("Fetch", &WebProbe::Fetch);
}

TEST_F(WebClientTest, TimedSequenceResumesWithTheAnswer) {
    web().SetCannedAnswer("https://config.invalid/a", WebClient::CannedAnswer::Ok("answer", 2));
    auto* probe = engine.CreateObject("Probe")->AddComponent<WebProbe>();
    // The address has to be set before the sequence starts, because Fetch reads it when it makes
    // the request.
    probe->url = "https://config.invalid/a";
    probe->StartCoroutine("Fetch");
    engine.Step();
    EXPECT_FALSE(probe->resumed);
    engine.Step();
    EXPECT_TRUE(probe->resumed);
    EXPECT_EQ(probe->got, "answer");
}

TEST_F(WebClientTest, EveryRequestIsRecordedAndReachabilityComesFromTheSettings) {
    EngineConfig config;
    config.settingsOverrides = {{"networkReachability", "wifi"}};
    Engine online(config);
    WebClient& client = Services::Of(online).web();
    EXPECT_EQ(client.reachability(), WebClient::Reachability::ViaLocalAreaNetwork);
    client.SetCannedAnswer("https://config.invalid/p.png", WebClient::CannedAnswer::Status(404));
    // Both handles are dropped and no frame is stepped, yet both requests are in the log: they are
    // recorded when made, not when answered.
    client.GetText("allcomman.xml");
    client.GetPicture("https://config.invalid/p.png");
    const auto& requests = online.system<ServiceLog>()->All();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, "web");
    EXPECT_EQ(requests[0].detail, "GET allcomman.xml");
    EXPECT_EQ(requests[1].detail, "GET picture https://config.invalid/p.png");
}

}  // namespace
}  // namespace vx
