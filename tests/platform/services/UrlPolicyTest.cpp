/*
 * Holds the rules for outgoing addresses to a fixed list of accepted and refused examples, and
 * checks the helpers that build and print such addresses. Refusal returns an optional reason, so
 * an empty optional means the address is allowed. The table runs one address per row through it.
 * The later tests take Escape on its own, then MailTo, whose result goes back through Refusal so
 * that the builder and the checker have to agree. The tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/services/UrlPolicy.h"

namespace vx {
namespace {

struct UrlCase {
    const char* name;
    const char* url;
    bool allowed;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failures, where it would otherwise dump the bytes of the struct.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.name;
}

class UrlPolicyTableTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlPolicyTableTest, AllowsOnlyTheKnownKinds) {
    const auto refusal = UrlPolicy::Refusal(GetParam().url);
    // A row that should have been refused but passed has no reason to show, so the word "allowed"
    // is printed instead.
    EXPECT_EQ(!refusal.has_value(), GetParam().allowed) << (refusal ? *refusal : "allowed");
}

// The lambda turns the row's name into the test's suffix, so names must be unique within the table
// and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlPolicyTableTest,
    ::testing::Values(
        UrlCase{"HttpsPage", "https://example.com/terms.html", true},
        UrlCase{"HttpsWithPortQueryAndFragment", "https://example.com:8443/a?b=c#d", true},
        UrlCase{"HttpsUpperCaseScheme", "HTTPS://example.com/", true},
        UrlCase{"HttpsIpv6", "https://[::1]:8443/", true},
        UrlCase{"StoreLink", "market://details?id=com.example.game", true},
        UrlCase{"MailPlain", "mailto:support@example.com", true},
        UrlCase{"MailEscaped", "mailto:support@example.com?subject=Hi%20there&body=Line%0A2", true},
        UrlCase{"PlainHttp", "http://example.com/", false},
        UrlCase{"HttpsWithoutHost", "https:///path", false},
        UrlCase{"HttpsBadPort", "https://example.com:80x/", false},
        UrlCase{"HttpsWithSpace", "https://exa mple.com/", false},
        UrlCase{"HttpsWithNewline", "https://example.com/\nrm -rf", false},
        UrlCase{"HttpsNonAscii", "https://example.com/\xc3\xa9", false},
        UrlCase{"Javascript", "javascript:alert(1)", false},
        UrlCase{"File", "file:///etc/passwd", false},
        UrlCase{"Intent", "intent://scan/#Intent;scheme=zxing;end", false},
        UrlCase{"Empty", "", false}, UrlCase{"StoreSearch", "market://search?q=games", false},
        UrlCase{"StoreWithoutPackage", "market://details?id=", false},
        UrlCase{"StoreOneSegment", "market://details?id=game", false},
        UrlCase{"StoreInjected", "market://details?id=com.example;reboot", false},
        UrlCase{"StoreExtraParameter", "market://details?id=com.example.game&x=1", false},
        UrlCase{"MailWithoutAddress", "mailto:?subject=Hi", false},
        UrlCase{"MailUnescapedSpace", "mailto:a@example.com?subject=Hi there", false},
        UrlCase{"MailBrokenEscape", "mailto:a@example.com?body=100%", false},
        UrlCase{"MailBadHexEscape", "mailto:a@example.com?body=%zz", false},
        UrlCase{"MailUnknownParameter", "mailto:a@example.com?cc=b@example.com", false},
        UrlCase{"MailTwoSubjects", "mailto:a@example.com?subject=a&subject=b", false},
        UrlCase{"MailTwoAddresses", "mailto:a@example.com@b.example.com", false},
        UrlCase{"MailHeaderInjection", "mailto:a@example.com?body=x%0A&bcc=c@example.com", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UrlPolicyTest, EscapeLeavesOnlyUnreservedCharacters) {
    EXPECT_EQ(UrlPolicy::Escape("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(UrlPolicy::Escape("a b&c=d?e#f+g%h/i"), "a%20b%26c%3Dd%3Fe%23f%2Bg%25h%2Fi");
    EXPECT_EQ(UrlPolicy::Escape("line\r\nnext"), "line%0D%0Anext");
    // Escaping works on bytes, not characters: the two UTF-8 bytes of the last letter become two
    // escapes.
    EXPECT_EQ(UrlPolicy::Escape("caf\xc3\xa9"), "caf%C3%A9");
    // The explicit length keeps what follows the NUL: 3 + 1 + 4 = 8 bytes. Built from the literal
    // alone, the string would stop at "nul".
    EXPECT_EQ(UrlPolicy::Escape(std::string("nul\0byte", 8)), "nul%00byte");
}

TEST(UrlPolicyTest, MailToEscapesSubjectAndBodyAndPasses) {
    const std::string url =
        UrlPolicy::MailTo("support@example.com", "Feedback & ideas", "Hi!\nLevel 3 = hard?");
    EXPECT_EQ(url,
              "mailto:support@example.com?subject=Feedback%20%26%20ideas"
              "&body=Hi%21%0ALevel%203%20%3D%20hard%3F");
    EXPECT_FALSE(UrlPolicy::Refusal(url));
    // An empty subject drops its parameter, so the body takes over the leading '?'. With both
    // empty, no '?' is written at all.
    EXPECT_EQ(UrlPolicy::MailTo("a@example.com", "", "b"), "mailto:a@example.com?body=b");
    EXPECT_EQ(UrlPolicy::MailTo("a@example.com", "", ""), "mailto:a@example.com");
    // An address that smuggles in parameters of its own is still refused.
    EXPECT_TRUE(UrlPolicy::Refusal(UrlPolicy::MailTo("a@example.com?bcc=x@example.com", "s", "")));
}

TEST(UrlPolicyTest, WebPagesAreHttpsOnly) {
    EXPECT_FALSE(UrlPolicy::WebPageRefusal("https://example.com/exit"));
    // The table above allows this same link under Refusal, so the page rule is the narrower of the
    // two.
    EXPECT_TRUE(UrlPolicy::WebPageRefusal("market://details?id=com.example.game"));
    EXPECT_TRUE(UrlPolicy::WebPageRefusal("mailto:a@example.com"));
    EXPECT_TRUE(UrlPolicy::WebPageRefusal("http://example.com/"));
}

TEST(UrlPolicyTest, PrintableShowsHiddenBytes) {
    // The backslash is escaped too, so one in the input cannot be mistaken for the start of an
    // escape in the output.
    EXPECT_EQ(UrlPolicy::Printable("a b\n\x7f\\"), "a\\x20b\\x0a\\x7f\\x5c");
}

}  // namespace
}  // namespace vx
