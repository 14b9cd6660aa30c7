/*
 * Runs the ad configuration reader inside a real engine, with a loopback HTTP server answering its
 * two documents, and checks what reaches the ad manager on the same object. A fixture test
 * registers document answers on the server and picture answers in a list, then calls Run, which
 * starts the server and builds the engine, then Settle, which steps frames until the requests have
 * drained. Picture answers must be listed before Run, because Run hands the list to the web client
 * once. Results are read from the manager's fields, the request log and the engine log. The last
 * test calls the static parse functions without an engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "game/ads/XMLReader.h"
#include "platform/core/Core.h"
#include "platform/services/MoreGamesList.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/Services.h"
#include "platform/services/WebClient.h"
#include "platform/services/WebView.h"
#include "tests/platform/services/LoopbackServer.h"
#include "tests/platform/services/TestPictures.h"

namespace vx {
namespace {

// Must match the reader's request letter for letter, spelling included; the folder half is the
// configCommonFolder setting that Run makes.
constexpr const char* kCommonPath = "/common/allcomman.xml";
// Run sets nothing for this path, so it has to follow whatever the engine's defaults and the
// reader make of it.
constexpr const char* kMenuAdPath = "/marlowfen/categoryxmls/Action.xml";

// The values differ from those in ExpectBuiltInCommonValues, so a copy that never took place shows
// up. The &amp; in RateDesc checks that entities are decoded, and there is no moregames element,
// so no picture chain starts from this document.
const std::string kGoodCommon = R"(<?xml version="1.0"?>
<GameData>
  <Coins RateCoins="250" ShareCoins="300"/>
  <PopUpLvls RateInLvls="3_6_9" ShareInLvls="4_8"/>
  <AdType RotationType="2_1" RotationRewardType="3"/>
  <Desc RateDesc="Rate us &amp; win" ShareDesc="Share it"/>
  <Addelay lcaddelay="1.5" lfaddelay="2" prelfdelay="0.5" upldelay="3.25" Addelay="45"/>
  <shareLink urlFB="https://social.test/page"/>
  <AdIn pages="0_1_1_2_0_3"/>
</GameData>)";

// The element name is the package id it applies to. Both entries differ in each attribute, so any
// field copied from the wrong one is noticed.
const std::string kGoodMenuAd = R"(<games>
  <common mimg="https://cdn.test/common.png" linkto="https://store.test/common"
          MgLink="https://store.test/more" exitLink="https://cdn.test/exit.html"/>
  <com.vantorix.game mimg="https://cdn.test/menuad.png" linkto="market://details?id=com.other.game"
          MgLink="https://store.test/mine" exitLink="https://cdn.test/exit-mine.html"/>
</games>)";

// The sides are unequal, so the later check for a width of 4 cannot pass on the height.
std::string Png() {
    return EncodePng(4, 2, Gradient(4, 2));
}

// A configuration store on a loopback server and an ad manager with its reader, as the start
// scene has them; the run is online through the local network.
class XMLReaderTest : public ::testing::Test {
  protected:
    void Serve(const std::string& path, int status, std::string body) {
        server.Serve(path, status, std::move(body), "text/xml");
    }
    // The order counts: the server starts before its address goes into the settings, and the
    // picture answers are in place before the reader exists, so even its first request finds them.
    void Run(nlohmann::json settings = nlohmann::json::object()) {
        ASSERT_TRUE(server.Start());
        EngineConfig cfg;
        cfg.settingsOverrides = {{"configBaseUrl", server.Url("/")},
                                 {"configCommonFolder", "common"},
                                 {"networkReachability", "wifi"},
                                 {"packageId", "com.vantorix.game"}};
        // A caller's key replaces the default of the same name and the rest stay: passing only
        // packageId still leaves configBaseUrl on the loopback server.
        cfg.settingsOverrides.update(settings);
        engine = std::make_unique<Engine>(cfg);
        for (auto& [url, answer] : canned) web().SetCannedAnswer(url, answer);
        GameObject* g = engine->CreateObject("AdManager");
        ads = g->AddComponent<AdManager>();
        reader = g->AddComponent<XMLReader>();
    }
    WebClient& web() { return Services::Of(*engine).web(); }
    // Frames until nothing is in flight and the chain has settled, waiting on the sockets.
    void Settle(int maxFrames = 900) {
        int quiet = 0;
        // The cap bounds the wait. When it is reached the loop just ends, and it is left to the
        // caller's checks to show that something is unfinished.
        for (int i = 0; i < maxFrames && quiet < 3; ++i) {
            web().WaitForActivity(20);
            engine->Step();
            // One idle frame proves little, since an answer handled in this step may lead to
            // another request in a later one. Three in a row are needed, and a request in flight
            // puts the count back to 0.
            quiet = web().inFlight() == 0 ? quiet + 1 : 0;
        }
    }
    // Gives the details in log order. The kind "web" holds both the document requests and the
    // picture fetches, while the server's own counter sees only what reaches its socket.
    std::vector<std::string> Requests(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& r : engine->system<ServiceLog>()->All())
            if (r.kind == kind) out.push_back(r.detail);
        return out;
    }
    bool Logged(const std::string& part) const { return engine->log().Contains(part); }
    std::string Dump() const { return engine->log().Text(); }
    // A good document also moves LastAdShownTime to minus the delay, so the 0 here shows that this
    // step was skipped along with the copying.
    void ExpectBuiltInCommonValues() const {
        EXPECT_TRUE(ads->RatingPopInLevels.empty());
        EXPECT_EQ(ads->RateCoins, 0);
        EXPECT_EQ(ads->AdDelay, 90);
        EXPECT_EQ(ads->LastAdShownTime, 0);
        EXPECT_EQ(ads->RotationAdsList, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(ads->AdInPages, (std::array<int, 6>{1, 0, 0, 4, 0, 6}));
        EXPECT_TRUE(ads->MgImgLinkList.empty());
    }

    // Declared before the engine so that it outlives it: members are destroyed in reverse order,
    // and the engine's web client is gone before the server is.
    LoopbackServer server{64, 20};
    // Picture addresses with their answers. Entries added after Run have no effect, as Run has
    // already passed the list on.
    std::vector<std::pair<std::string, WebClient::CannedAnswer>> canned;
    std::unique_ptr<Engine> engine;
    // Set by Run and owned by the engine's object, as is the reader; neither pointer may be used
    // once the engine is gone.
    AdManager* ads = nullptr;
    XMLReader* reader = nullptr;
};

TEST_F(XMLReaderTest, GoodDocumentsAreCopiedIntoTheAdManager) {
    Serve(kCommonPath, 200, kGoodCommon);
    Serve(kMenuAdPath, 200, kGoodMenuAd);
    canned.push_back({"https://cdn.test/menuad.png", WebClient::CannedAnswer::Ok(Png())});
    Run();
    Settle();
    EXPECT_EQ(ads->RatingPopInLevels, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(ads->SharingPopInLevels, (std::vector<int>{4, 8}));
    EXPECT_EQ(ads->RateCoins, 250);
    EXPECT_EQ(ads->ShareCoins, 300);
    EXPECT_EQ(ads->RotationAdsList, (std::vector<int>{2, 1}));
    // A text without a separator is still a list: "3" becomes one entry.
    EXPECT_EQ(ads->RotationVideoAdsList, (std::vector<int>{3}));
    EXPECT_EQ(ads->RateDesc, "Rate us & win");
    EXPECT_EQ(ads->ShareDesc, "Share it");
    EXPECT_FLOAT_EQ(ads->LcAdDelay, 1.5f);
    EXPECT_FLOAT_EQ(ads->LfAdDelay, 2);
    EXPECT_FLOAT_EQ(ads->PreLfAdDelay, 0.5f);
    // The single upldelay of 3.25 feeds both this field and UpgradeAdDelay.
    EXPECT_FLOAT_EQ(ads->LsAdDelay, 3.25f);
    EXPECT_FLOAT_EQ(ads->UpgradeAdDelay, 3.25f);
    EXPECT_EQ(ads->AdDelay, 45);
    // Set to one whole AdDelay before zero, 0 - 45 = -45, so at time zero a full delay already
    // lies behind it.
    EXPECT_FLOAT_EQ(ads->LastAdShownTime, -45);
    EXPECT_EQ(ads->ShareUrl, "https://social.test/page");
    EXPECT_EQ(ads->AdInPages, (std::array<int, 6>{0, 1, 1, 2, 0, 3}));
    // The package's own entry wins over "common".
    EXPECT_EQ(ads->MenuAdImgLink, "https://cdn.test/menuad.png");
    EXPECT_EQ(ads->MenuAdLinkTo, "market://details?id=com.other.game");
    EXPECT_EQ(ads->MgLink, "https://store.test/mine");
    EXPECT_EQ(ads->ExitLink, "https://cdn.test/exit-mine.html");
    EXPECT_EQ(Services::Of(*engine).webView().exitPage(), "https://cdn.test/exit-mine.html");
    ASSERT_TRUE(ads->menuAdImg);
    EXPECT_EQ(ads->menuAdImg->width(), 4);
    // Only the two documents came over the socket; the picture was answered from the canned list.
    EXPECT_EQ(server.requests(), 2);
    EXPECT_TRUE(reader->MainNode);
    EXPECT_TRUE(reader->MainMenuAdNode);
    EXPECT_FALSE(reader->MoreGamesNode);
}

TEST_F(XMLReaderTest, WithoutThePackagesEntryTheCommonOneIsRead) {
    // The common document gets no answer here, which also shows that the menu ad is read without
    // it.
    Serve(kMenuAdPath, 200, kGoodMenuAd);
    Run({{"packageId", "com.someone.else"}});
    Settle();
    EXPECT_EQ(ads->MenuAdImgLink, "https://cdn.test/common.png");
    EXPECT_EQ(ads->MenuAdLinkTo, "https://store.test/common");
    // That picture has no answer: logged, no menu ad.
    EXPECT_FALSE(ads->menuAdImg);
    EXPECT_TRUE(Logged("menuAd not loaded=")) << Dump();
}

// The same status and body are served for both documents. The logged text is a part of the
// expected message, not the whole line.
struct BadDocumentCase {
    const char* name;
    int status;
    std::string body;
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const BadDocumentCase& c, std::ostream* os) {
    *os << c.name;
}

class XMLReaderBadDocumentTest : public XMLReaderTest,
                                 public ::testing::WithParamInterface<BadDocumentCase> {};

TEST_P(XMLReaderBadDocumentTest, KeepsEveryBuiltInValue) {
    const BadDocumentCase& c = GetParam();
    Serve(kCommonPath, c.status, c.body);
    Serve(kMenuAdPath, c.status, c.body);
    Run();
    Settle();
    ExpectBuiltInCommonValues();
    EXPECT_TRUE(ads->MenuAdImgLink.empty());
    EXPECT_FALSE(ads->menuAdImg);
    // One request for each document: a bad common answer neither stops the second request nor
    // causes a retry, and no picture is asked for.
    EXPECT_TRUE(Requests("web").size() == 2u);
    EXPECT_TRUE(Logged(c.logged)) << Dump();
}

// Entity a is ten letters and each of the nine from b to j names the one before it ten times, so
// &j; stands for 10 x 10^9 = 10^10 characters in a document of well under a kilobyte. The reader
// has to refuse it instead of expanding it.
std::string EntityBomb() {
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE GameData [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    for (char e = 'b'; e <= 'j'; ++e) {
        const char prev = static_cast<char>(e - 1);
        doc += std::string("<!ENTITY ") + e + " \"";
        for (int i = 0; i < 10; ++i) doc += std::string("&") + prev + ";";
        doc += "\">\n";
    }
    doc += "]>\n<GameData><Desc RateDesc=\"&j;\"/></GameData>";
    return doc;
}

// The WrongRoot text is well-formed and fails only by its root name, so its RateCoins of 5 must
// not get through. The closing lambda makes each name a test suffix, which GoogleTest wants unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, XMLReaderBadDocumentTest,
    ::testing::Values(
        BadDocumentCase{"MalformedXml", 200, "<GameData><Coins RateCoins=\"5\"></GameData",
                        "XMLReader: common document: "},
        BadDocumentCase{"EntityBomb", 200, EntityBomb(), "XMLReader: common document: "},
        BadDocumentCase{"NotFound", 404, "gone", "XMLReader: common document: HTTP 404"},
        BadDocumentCase{"WrongRoot", 200, "<Other><Coins RateCoins=\"5\"/></Other>",
                        "not <GameData>"}),
    [](const ::testing::TestParamInfo<BadDocumentCase>& i) { return std::string(i.param.name); });

TEST_F(XMLReaderTest, AnAnswerOverTheSizeCapIsSkipped) {
    // 10u << 20 is 10 x 1,048,576 = 10,485,760 bytes. This has to stay above the web client's cap;
    // the expected log text stops before the number, so the cap itself may change below that.
    server.ServeLarge(kCommonPath, 10u << 20, false);
    Run();
    Settle();
    ExpectBuiltInCommonValues();
    EXPECT_TRUE(Logged("XMLReader: common document: answer larger than")) << Dump();
}

TEST_F(XMLReaderTest, AnAnswerPastTheTimeoutIsSkipped) {
    server.ServeHeld(kCommonPath);
    Run({{"webTimeoutSeconds", 2}});
    // A hundred frames must not be enough to reach the 2 second limit; the timeout may show only
    // during Settle.
    engine->Step(100);
    EXPECT_FALSE(Logged("timed out")) << Dump();
    Settle();
    ExpectBuiltInCommonValues();
    EXPECT_TRUE(Logged("XMLReader: common document: timed out after 2 s")) << Dump();
    // Let go only after the checks, so the held answer cannot arrive ahead of the timeout.
    server.Release();
}

TEST_F(XMLReaderTest, OfflineNothingIsRequested) {
    // A good document stands ready, so the built-in values can remain only because nobody asked
    // for it.
    Serve(kCommonPath, 200, kGoodCommon);
    Run({{"networkReachability", "none"}});
    Settle();
    ExpectBuiltInCommonValues();
    EXPECT_TRUE(Requests("web").empty());
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(Logged("No Internet Connection to get XML data"));
}

TEST_F(XMLReaderTest, ABadValueKeepsItsBuiltInAndTheCopyGoesOn) {
    // Each value fails in its own way: a letter inside a list, digits with a tail, a number above
    // the int limit of 2147483647, and a float that is not a number. Addelay shares its element
    // with the bad lcaddelay and must still be copied.
    Serve(kCommonPath, 200, R"(<GameData>
        <PopUpLvls RateInLvls="3_x_9" ShareInLvls="5"/>
        <Coins RateCoins="12abc" ShareCoins="99999999999"/>
        <Addelay lcaddelay="nan" Addelay="30"/>
        <AdIn pages="7_7_7_7_7_7_7_7"/>
      </GameData>)");
    Run();
    Settle();
    // The whole list is dropped; 3 and 9 are not kept without their neighbour.
    EXPECT_TRUE(ads->RatingPopInLevels.empty());
    EXPECT_EQ(ads->SharingPopInLevels, (std::vector<int>{5}));
    EXPECT_EQ(ads->RateCoins, 0);
    EXPECT_EQ(ads->ShareCoins, 0);
    EXPECT_EQ(ads->LcAdDelay, 0);
    EXPECT_EQ(ads->AdDelay, 30);
    // A list that reads but is too long is cut, not refused: eight sevens fill the six places and
    // the last two are logged as unused.
    EXPECT_EQ(ads->AdInPages, (std::array<int, 6>{7, 7, 7, 7, 7, 7}));
    EXPECT_TRUE(Logged("PopUpLvls.RateInLvls = \"3_x_9\" does not read")) << Dump();
    EXPECT_TRUE(Logged("Coins.ShareCoins = \"99999999999\" does not read"));
    EXPECT_TRUE(Logged("AdIn.pages has 8 places; only the first 6 are used"));
    EXPECT_TRUE(Logged("AdType.RotationType missing"));
}

TEST_F(XMLReaderTest, MoreGamesPicturesAreFetchedOneByOneAndRepeatsReused) {
    // Pictures 1, 2 and 4 (a gap), the second repeating the first; the third does not decode.
    Serve(kCommonPath, 200, R"(<GameData><moregames
        mgImgLink1="https://cdn.test/a.png" mgImgLink2="https://cdn.test/a.png"
        mgImgLink4="https://cdn.test/bad.png"
        mgLinkto1="market://details?id=com.a" mgLinkto2="https://store.test/b"
        mgLinkto3="https://store.test/c" mgLinkto4="https://store.test/never"/></GameData>)");
    canned.push_back({"https://cdn.test/a.png", WebClient::CannedAnswer::Ok(Png())});
    canned.push_back({"https://cdn.test/bad.png", WebClient::CannedAnswer::Ok("not a png")});
    Run();
    Settle();
    // The gap is closed: attributes 1, 2 and 4 become indexes 0, 1 and 2. The document's four
    // store links are likewise held to three entries, one for each picture.
    EXPECT_EQ(ads->MgImgLinkList,
              (std::vector<std::string>{"https://cdn.test/a.png", "https://cdn.test/a.png",
                                        "https://cdn.test/bad.png"}));
    EXPECT_EQ(ads->MgLinkToList.size(), 3u);
    ASSERT_EQ(ads->MgImgList.size(), 3u);
    EXPECT_TRUE(ads->MgImgList[0]);
    // The comparison is between the pictures held, so the repeat must share the first one and not
    // be a second decoded copy.
    EXPECT_EQ(ads->MgImgList[1], ads->MgImgList[0]);
    EXPECT_FALSE(ads->MgImgList[2]);
    EXPECT_EQ(Requests("web"),
              (std::vector<std::string>{
                  "GET " + server.Url(kCommonPath), "GET " + server.Url(kMenuAdPath),
                  "GET picture https://cdn.test/a.png", "GET picture https://cdn.test/bad.png"}));
    // One past the last index: the picture that failed to decode moved the chain on as well.
    EXPECT_EQ(reader->NextMGIndex, 3);
    auto& list = Services::Of(*engine).moreGames();
    ASSERT_TRUE(list.isCreated());
    // The undecodable picture's entry is left out.
    ASSERT_EQ(list.entries().size(), 2u);
    EXPECT_EQ(list.entries()[0].link, "market://details?id=com.a");
    // The number is the place in the closed-up list counted from one, so mgImgLink4 is reported as
    // picture 3.
    EXPECT_TRUE(Logged("more-games picture 3 not loaded: not a usable picture")) << Dump();
}

TEST_F(XMLReaderTest, FewerStoreLinksThanPicturesStopTheChainWithoutAList) {
    std::string doc = "<GameData><moregames";
    for (int i = 1; i <= 5; ++i)
        doc += " mgImgLink" + std::to_string(i) + "=\"https://cdn.test/" + std::to_string(i) +
               ".png\"";
    for (int i = 1; i <= 3; ++i)
        doc +=
            " mgLinkto" + std::to_string(i) + "=\"https://store.test/" + std::to_string(i) + "\"";
    doc += "/></GameData>";
    Serve(kCommonPath, 200, doc);
    // All five pictures have an answer ready, so 4 and 5 stay unfetched only because the chain
    // stops.
    for (int i = 1; i <= 5; ++i)
        canned.push_back(
            {"https://cdn.test/" + std::to_string(i) + ".png", WebClient::CannedAnswer::Ok(Png())});
    Run();
    Settle();
    // Two documents, then one picture for each of the three store links.
    EXPECT_EQ(Requests("web").size(), 2u + 3u);
    EXPECT_FALSE(Services::Of(*engine).moreGames().isCreated());
}

TEST_F(XMLReaderTest, AddressesThatAreNotHttpsAreNeverFetchedOrOpened) {
    // The loopback server would answer these plain-http addresses; they must not be asked.
    server.Serve("/pic.png", 200, Png(), "image/png");
    const std::string plain = "http://127.0.0.1/pic.png";
    Serve(kCommonPath, 200,
          "<GameData><shareLink urlFB=\"javascript:alert(1)\"/><moregames mgImgLink1=\"" + plain +
              "\" mgLinkto1=\"file:///etc/passwd\"/></GameData>");
    Serve(kMenuAdPath, 200,
          "<games><common mimg=\"" + plain +
              "\" linkto=\"intent://x\" exitLink=\"http://exit.test/\"/></games>");
    Run({{"socialPageUrl", "https://social.test/default"}});
    Settle();
    // A refused address leaves the value of the socialPageUrl setting standing instead of clearing
    // the field.
    EXPECT_EQ(ads->ShareUrl, "https://social.test/default");
    // The refused picture and link each leave an empty entry, so both lists keep the same length
    // and index.
    EXPECT_EQ(ads->MgImgLinkList, (std::vector<std::string>{""}));
    EXPECT_EQ(ads->MgLinkToList, (std::vector<std::string>{""}));
    EXPECT_TRUE(ads->MenuAdImgLink.empty());
    EXPECT_TRUE(ads->MenuAdLinkTo.empty());
    EXPECT_TRUE(ads->ExitLink.empty());
    EXPECT_EQ(Requests("web").size(), 2u);
    EXPECT_EQ(server.requests(), 2);
    EXPECT_TRUE(Logged("shareLink.urlFB = \"javascript:alert(1)\" does not read")) << Dump();
    EXPECT_TRUE(
        Logged("moregames.mgImgLink1 = \"http://127.0.0.1/pic.png\" is not a usable address"));
}

TEST(XMLReaderParseTest, ValuesReadWholeOrNotAtAll) {
    EXPECT_EQ(XMLReader::ParseIntList("3_6_9"), (std::vector<int>{3, 6, 9}));
    // Empty text is a valid, empty list and not a failed read; the comparison would be false for a
    // result without a value.
    EXPECT_EQ(XMLReader::ParseIntList(""), std::vector<int>{});
    // 2147483648 is one more than an int can hold. The others show that empty places, spaces, a
    // plus sign and hex are refused.
    for (const char* bad : {"3__6", "_3", "3_", "3 6", "+3", "0x10", "2147483648"})
        EXPECT_FALSE(XMLReader::ParseIntList(bad)) << bad;
    EXPECT_EQ(XMLReader::ParseInt("-12"), -12);
    EXPECT_FALSE(XMLReader::ParseInt(" 12"));
    EXPECT_FLOAT_EQ(*XMLReader::ParseFloat("2.5"), 2.5f);
    // 1e99 is a proper number but beyond a float's range of about 3.4e38, so it is refused like
    // the unreadable ones.
    for (const char* bad : {"", "inf", "nan", "1e99", "1.5s"})
        EXPECT_FALSE(XMLReader::ParseFloat(bad)) << bad;
    // A market address may be opened as a link but not fetched as a web address. Both functions
    // answer a refused address with an empty string.
    EXPECT_EQ(XMLReader::LinkTarget("market://details?id=com.a.b"), "market://details?id=com.a.b");
    EXPECT_EQ(XMLReader::WebAddress("market://details?id=com.a.b"), "");
    EXPECT_EQ(XMLReader::LinkTarget("mailto:a@b.c"), "");
}

}  // namespace
}  // namespace vx
