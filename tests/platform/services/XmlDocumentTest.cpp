/*
 * Checks what the XML reader returns for good documents and which message it gives for those it
 * refuses. Parse yields an optional document and fills an error string; ParseOk and Refusal wrap
 * it for the two outcomes and check that the result and the expectation fit. Elements are light
 * handles reached from the root, and a missing one can be asked further without a check in
 * between. The limits on depth and size are passed per call, so each cap can be tested with small
 * documents.
 */
#include <gtest/gtest.h>

#include "platform/services/XmlDocument.h"

namespace vx {
namespace {

// Reports a failure but still returns the empty optional, so callers assert on it before they
// reach for the root.
std::optional<XmlDocument> ParseOk(const std::string& text) {
    std::string error;
    auto doc = XmlDocument::Parse(text, error);
    EXPECT_TRUE(doc) << error;
    EXPECT_TRUE(!doc || error.empty());
    return doc;
}

// The counterpart for documents that must not parse: it returns the message for the caller to
// compare.
std::string Refusal(const std::string& text, const XmlDocument::Limits& limits = {}) {
    std::string error;
    auto doc = XmlDocument::Parse(text, error, limits);
    // Cuts the echoed text to 80 characters, since one caller passes 100000 nested elements.
    EXPECT_FALSE(doc) << text.substr(0, 80);
    return error;
}

TEST(XmlDocumentTest, ReadsChildrenAndAttributesByName) {
    auto doc = ParseOk(R"(<?xml version="1.0" encoding="utf-8"?>
        <GameData>
          <Coins RateCoins="50" ShareCoins="25"/>
          <Desc RateDesc="Rate us &amp; win &#x263A;" ShareDesc="Share &lt;now&gt;"/>
          <PopUpLvls RateInLvls="3_6_9"/>
          <!-- a comment & nothing more -->
          <note><![CDATA[raw & kept]]></note>
        </GameData>)");
    ASSERT_TRUE(doc);
    XmlElement root = doc->root();
    EXPECT_EQ(root.name(), "GameData");
    EXPECT_EQ(root.Child("Coins").Attribute("RateCoins"), "50");
    EXPECT_EQ(root.Child("PopUpLvls").Attribute("RateInLvls"), "3_6_9");
    EXPECT_EQ(root.Child("Desc").Attribute("RateDesc"), "Rate us & win \u263A");
    EXPECT_EQ(root.Child("Desc").Attribute("ShareDesc"), "Share <now>");
    EXPECT_EQ(root.Child("note").Text(), "raw & kept");
    // Coins, Desc, PopUpLvls and note make four. The comment is not counted as a child, and its
    // bare ampersand is no error, unlike one in text.
    EXPECT_EQ(root.Children().size(), 4u);
}

TEST(XmlDocumentTest, MissingPartsReadAsNothing) {
    auto doc = ParseOk("<games><common mimg=\"\"/></games>");
    ASSERT_TRUE(doc);
    // A name that is not found gives an element that tests as false. Attributes of it read as the
    // default and children of it are missing in turn, so a chain of lookups needs one check at its
    // end.
    XmlElement missing = doc->root().Child("com.example.game");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Attribute("mimg", "none"), "none");
    EXPECT_FALSE(missing.Child("deeper"));
    EXPECT_TRUE(missing.Children().empty());
    XmlElement common = doc->root().Child("common");
    EXPECT_TRUE(common.HasAttribute("mimg"));
    // An attribute that is present but empty reads as empty, not as the fallback; the default
    // stands for absence alone.
    EXPECT_EQ(common.Attribute("mimg", "fallback"), "");
    EXPECT_FALSE(common.HasAttribute("linkto"));
}

TEST(XmlDocumentTest, ElementsOutliveTheirDocument) {
    XmlElement kept;
    {
        auto doc = ParseOk("<GameData><moregames mgImgLink1=\"https://a/1.png\"/></GameData>");
        ASSERT_TRUE(doc);
        // The document goes out of scope right after this, so the kept element must hold on to
        // whatever its attribute text lives in.
        kept = doc->root().Child("moregames");
    }
    EXPECT_EQ(kept.Attribute("mgImgLink1"), "https://a/1.png");
}

struct RefusedCase {
    const char* name;
    const char* text;
    const char* error;  // the start of the message
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class XmlRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(XmlRefusedTest, IsRefusedWithAReason) {
    const std::string error = Refusal(GetParam().text);
    // Compares the start of the message alone, because the malformed cases go on with a byte
    // position and a detail that the table leaves open.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// The nested entities would expand tenfold at four levels, 10 * 10 * 10 * 10 = 10000 copies of
// "lol", but the expected reason is the declaration itself. The numeric references probe the edges
// of what a character can be: zero, a surrogate, 0x110000 as the first value past 0x10FFFF, and
// twenty digits that overflow 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Documents, XmlRefusedTest,
    ::testing::Values(
        RefusedCase{"Unclosed", "<GameData><Coins></GameData>", "malformed XML at byte"},
        RefusedCase{"Empty", "", "malformed XML at byte"},
        RefusedCase{"NotXml", "{\"json\": true}", "malformed XML at byte"},
        RefusedCase{"AttributeWithoutQuotes", "<a b=1/>", "malformed XML at byte"},
        RefusedCase{"BillionLaughs",
                    R"(<?xml version="1.0"?>
<!DOCTYPE lolz [
 <!ENTITY lol "lol">
 <!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
 <!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
 <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
 <!ENTITY lol9 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">
]>
<lolz>&lol9;</lolz>)",
                    "document type declarations are not accepted"},
        RefusedCase{"ExternalEntity",
                    R"(<!DOCTYPE d [<!ENTITY x SYSTEM "file:///etc/passwd">]><d>&x;</d>)",
                    "document type declarations are not accepted"},
        RefusedCase{"UndeclaredEntityInText", "<d>&lol;</d>", "entity or reference not accepted"},
        RefusedCase{"UndeclaredEntityInAttribute", "<d a=\"x&nbsp;y\"/>",
                    "entity or reference not accepted"},
        RefusedCase{"BareAmpersand", "<d>fish & chips</d>", "entity or reference not accepted"},
        RefusedCase{"NulCharacterReference", "<d>&#0;</d>", "entity or reference not accepted"},
        RefusedCase{"SurrogateReference", "<d>&#xD800;</d>", "entity or reference not accepted"},
        RefusedCase{"ReferenceBeyondUnicode", "<d>&#x110000;</d>",
                    "entity or reference not accepted"},
        RefusedCase{"HugeDecimalReference", "<d>&#99999999999999999999;</d>",
                    "entity or reference not accepted"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlDocumentTest, DepthCapCountsElementsFromTheRoot) {
    XmlDocument::Limits limits;
    limits.maxDepth = 8;
    // Builds that many elements one inside the other: nested(2) is "<e><e></e></e>".
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<e>";
        for (int i = 0; i < depth; ++i) s += "</e>";
        return s;
    };
    std::string error;
    // The cap is inclusive and the root counts as level 1, so 8 levels pass and 9 are refused.
    EXPECT_TRUE(XmlDocument::Parse(nested(8), error, limits)) << error;
    EXPECT_EQ(Refusal(nested(9), limits), "elements nested deeper than 8");
    // Far deeper than any stack would take, with the default cap.
    EXPECT_EQ(Refusal(nested(100000)), "elements nested deeper than 64");
}

TEST(XmlDocumentTest, DepthIsTrackedAcrossSiblingsAndBackUp) {
    XmlDocument::Limits limits;
    limits.maxDepth = 3;
    std::string error;
    // Wide but shallow: climbing back up must lower the depth again.
    EXPECT_TRUE(XmlDocument::Parse("<a><b><c/></b><b><c/></b><b><c/><c/></b></a>", error, limits))
        << error;
    // Here d sits at level 4, under a, b and c, and in the second branch, so the count must be
    // right after one branch has been left and another entered.
    EXPECT_EQ(Refusal("<a><b><c/></b><b><c><d/></c></b></a>", limits),
              "elements nested deeper than 3");
}

TEST(XmlDocumentTest, SizeCapIsCheckedBeforeParsing) {
    XmlDocument::Limits limits;
    limits.maxBytes = 64;
    // 3 + 100 + 4 = 107 bytes. The document is well formed and one level deep, so its size is the
    // sole reason to refuse it.
    const std::string doc = "<a>" + std::string(100, 'x') + "</a>";
    EXPECT_EQ(Refusal(doc, limits), "document larger than 64 bytes");
}

}  // namespace
}  // namespace vx
