/*
 * Two coroutines run side by side, one for each XML document, and hand values to the ad manager
 * attribute by attribute, so a bad value costs only itself. The common document ends with the
 * more-games lists, whose pictures load as a chain: each download starts the next, and the end of
 * the chain can create the list. The menu-ad document supplies one picture and its links, and may
 * then open the menu. Both paths write to AdManager::instance, which is tested again after waits
 * because it may be gone by then.
 */
#include "game/ads/XMLReader.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "game/ads/AdManager.h"
#include "game/ads/MenuAdPage.h"
#include "game/menus/SavedKeys.h"
#include "game/rewards/WelcomeGiftPage.h"
#include "platform/services/Application.h"
#include "platform/services/MoreGamesList.h"
#include "platform/services/Services.h"
#include "platform/services/UrlPolicy.h"
#include "platform/services/WebClient.h"
#include "platform/services/WebView.h"
#include "platform/services/XmlDocument.h"

namespace vx {

namespace {

constexpr const char* kNoConnection = "No Internet Connection to get XML data";

// Copies one attribute of the child `name` of `parent` through `parse` into `field`, or logs
// why the field keeps its value.
template <class T, class Parse>
void CopyValue(Engine& engine, const XmlElement& parent, const std::string& name,
               const char* attribute, Parse parse, T& field) {
    const XmlElement element = parent.Child(name);
    const std::string where = name + "." + attribute;
    if (!element.HasAttribute(attribute)) {
        engine.log().Write("XMLReader: " + where + " missing; the built-in value stays");
        return;
    }
    const std::string text = element.Attribute(attribute);
    // Success is judged by the optional, not by the content: an empty RateInLvls reads as an empty
    // list and clears the field, while an empty RateCoins fails in ParseInt and leaves it alone.
    auto value = parse(text);
    if (!value) {
        engine.log().Write("XMLReader: " + where + " = \"" + UrlPolicy::Printable(text) +
                           "\" does not read; the built-in value stays");
        return;
    }
    field = std::move(*value);
}

// Gives plain text the shape CopyValue expects of a parser. Every text is accepted, the empty one
// included, so only a missing attribute keeps the built-in description.
std::optional<std::string> AsText(const std::string& text) {
    return text;
}

// An address that `rule` keeps, or nothing.
auto Checked(std::string (*rule)(const std::string&)) {
    // The rules answer an empty string both for a refused address and for an empty one. Comparing
    // with the input separates the two: a refused address yields nothing and the field keeps its
    // value, while an attribute left empty on purpose clears it.
    return [rule](const std::string& url) -> std::optional<std::string> {
        std::string kept = rule(url);
        if (kept.empty() && !url.empty()) return std::nullopt;
        return kept;
    };
}

}  // namespace

std::optional<int> XMLReader::ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12abc" would pass as 12
    // without the test against the end. Overflow arrives through ec, and leading spaces or a plus
    // sign are refused as well.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<float> XMLReader::ParseFloat(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan"; the finite test keeps them out of the delays.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::vector<int>> XMLReader::ParseIntList(std::string_view text) {
    std::vector<int> out;
    if (text.empty()) return out;
    size_t start = 0;
    while (true) {
        // For "3_6_9" the separators at 1 and 3 cut out "3" and "6", and the last piece runs to
        // the end. An empty piece, as in "3__9" or "3_", fails in ParseInt and refuses the whole
        // list, so no partial list is returned.
        const size_t sep = text.find('_', start);
        auto v = ParseInt(text.substr(start, sep == std::string_view::npos ? sep : sep - start));
        if (!v) return std::nullopt;
        out.push_back(*v);
        if (sep == std::string_view::npos) return out;
        start = sep + 1;
    }
}

std::string XMLReader::WebAddress(const std::string& url) {
    return UrlPolicy::WebPageRefusal(url) ? std::string() : url;
}

std::string XMLReader::LinkTarget(const std::string& url) {
    if (!UrlPolicy::WebPageRefusal(url)) return url;
    // A store link is not a web page and fails the first test, so it gets a second chance here,
    // but only with the scheme at the very start and when the general address check has no
    // objection.
    if (url.rfind("market://", 0) == 0 && !UrlPolicy::Refusal(url)) return url;
    return {};
}

void XMLReader::Start() {
    // The documents are read once a run, by the reader beside the run's ad manager.
    if (auto* own = GetComponent<AdManager>(); own && own != AdManager::instance.get()) return;
    StartCoroutine(LoadCommon(), "LoadCommon");
    StartCoroutine(LoadMenuAd(), "LoadMenuAd");
}

// The root is emptied first and filled only on the last line, so callers learn the outcome by
// testing it. The member pointer lets one routine serve both addresses. The strings are held by
// value across the wait, while `root` is a reference and must outlive the routine, which the
// component's own nodes do.
Routine XMLReader::Fetch(std::string AdManager::*address, std::string what, std::string rootName,
                         XmlElement& root) {
    root = {};
    AdManager* ads = AdManager::instance.get();
    if (!ads) {
        engine().log().Write("XMLReader: no AdManager; the " + what + " is not read");
        co_return;
    }
    if (!ads->isWifi_OR_Data_Availble()) {
        engine().log().Write(kNoConnection);
        co_return;
    }
    auto request = Services::Of(engine()).web().GetText(ads->*address, gameObject());
    co_await request->Done();
    if (!request->succeeded()) {
        engine().log().Write("XMLReader: " + what + ": " + request->error());
        co_return;
    }
    std::string error;
    auto document = XmlDocument::Parse(request->text(), error);
    if (!document) {
        engine().log().Write("XMLReader: " + what + ": " + error);
        co_return;
    }
    if (document->root().name() != rootName) {
        engine().log().Write("XMLReader: " + what + ": the root is <" + document->root().name() +
                             ">, not <" + rootName + ">");
        co_return;
    }
    root = document->root();
}

Routine XMLReader::LoadCommon() {
    co_await Fetch(&AdManager::AllCommonUrl, "common document", "GameData", MainNode);
    if (MainNode && AdManager::instance) CopyCommon(*AdManager::instance);
}

void XMLReader::CopyCommon(AdManager& ads) {
    Engine& e = engine();
    CopyValue(e, MainNode, "PopUpLvls", "RateInLvls", ParseIntList, ads.RatingPopInLevels);
    CopyValue(e, MainNode, "PopUpLvls", "ShareInLvls", ParseIntList, ads.SharingPopInLevels);
    CopyValue(e, MainNode, "Coins", "RateCoins", ParseInt, ads.RateCoins);
    CopyValue(e, MainNode, "Coins", "ShareCoins", ParseInt, ads.ShareCoins);
    CopyValue(e, MainNode, "AdType", "RotationType", ParseIntList, ads.RotationAdsList);
    CopyValue(e, MainNode, "AdType", "RotationRewardType", ParseIntList, ads.RotationVideoAdsList);
    // Has to follow both rotation lists, so that it sees the document's lists and not the built-in
    // ones.
    ads.SetInitialAdIndex();
    CopyValue(e, MainNode, "Desc", "RateDesc", AsText, ads.RateDesc);
    CopyValue(e, MainNode, "Desc", "ShareDesc", AsText, ads.ShareDesc);
    CopyValue(e, MainNode, "Addelay", "lcaddelay", ParseFloat, ads.LcAdDelay);
    CopyValue(e, MainNode, "Addelay", "lfaddelay", ParseFloat, ads.LfAdDelay);
    CopyValue(e, MainNode, "Addelay", "prelfdelay", ParseFloat, ads.PreLfAdDelay);
    // One attribute feeds two fields, so it is read into an optional first; when it is missing or
    // unreadable, both fields keep their own values.
    std::optional<float> upgrade;
    CopyValue(e, MainNode, "Addelay", "upldelay", ParseFloat, upgrade);
    if (upgrade) ads.LsAdDelay = ads.UpgradeAdDelay = *upgrade;
    std::optional<int> adDelay;
    CopyValue(e, MainNode, "Addelay", "Addelay", ParseInt, adDelay);
    if (adDelay) {
        ads.AdDelay = *adDelay;
        // Dates the last ad one full delay before time zero: with a delay of 30 this is -30, so at
        // time 0 the difference is already 30.
        ads.LastAdShownTime = -static_cast<float>(*adDelay);
    }
    CopyValue(e, MainNode, "shareLink", "urlFB", Checked(LinkTarget), ads.ShareUrl);
    std::optional<std::vector<int>> pages;
    CopyValue(e, MainNode, "AdIn", "pages", ParseIntList, pages);
    if (pages) {
        if (pages->size() > ads.AdInPages.size())
            e.log().Write("XMLReader: AdIn.pages has " + std::to_string(pages->size()) +
                          " places; only the first " + std::to_string(ads.AdInPages.size()) +
                          " are used");
        // A list shorter than the array changes only the leading places; the others keep their
        // values.
        for (size_t i = 0; i < pages->size() && i < ads.AdInPages.size(); ++i)
            ads.AdInPages[i] = (*pages)[i];
    }
    MoreGamesNode = MainNode.Child("moregames");
    if (MoreGamesNode) CopyMoreGames(ads);
}

// Unlike Checked, a refused address comes back as an empty entry, because pictures and links are
// paired by position and a dropped entry would shift those after it.
std::string XMLReader::ListAddress(const std::string& attribute,
                                   std::string (*rule)(const std::string&)) const {
    const std::string url = MoreGamesNode.Attribute(attribute);
    std::string kept = rule(url);
    if (kept.empty())
        engine().log().Write("XMLReader: moregames." + attribute + " = \"" +
                             UrlPolicy::Printable(url) +
                             "\" is not a usable address; its entry stays empty");
    return kept;
}

void XMLReader::CopyMoreGames(AdManager& ads) {
    ads.MgImgLinkList.clear();
    for (int n = 1; n <= kMaxMoreGamesPictures; ++n) {
        const std::string name = "mgImgLink" + std::to_string(n);
        if (!MoreGamesNode.HasAttribute(name)) continue;
        ads.MgImgLinkList.push_back(ListAddress(name, WebAddress));
    }
    ads.MgLinkToList.clear();
    const int found = static_cast<int>(ads.MgImgLinkList.size());
    for (int n = 1; n <= found; ++n) {
        const std::string name = "mgLinkto" + std::to_string(n);
        if (!MoreGamesNode.HasAttribute(name)) continue;
        ads.MgLinkToList.push_back(ListAddress(name, LinkTarget));
    }
    if (ads.MgImgLinkList.empty()) return;
    // Download writes by index, so the slots must exist before the first one starts. A null slot
    // also tells IsFoundMGLink that the picture is not loaded.
    ads.MgImgList.assign(ads.MgImgLinkList.size(), nullptr);
    DownloadImg(ads.MgImgLinkList[0], 0);
}

// Finds another position with the same address whose picture is already there. With the addresses
// A, B, A, index 2 gives 0 once slot 0 is filled; if that download failed the answer is -1 and the
// address is fetched again.
int XMLReader::IsFoundMGLink(int Index) const {
    const AdManager* ads = AdManager::instance.get();
    if (!ads) return -1;
    const auto& links = ads->MgImgLinkList;
    if (Index < 0 || static_cast<size_t>(Index) >= links.size()) return -1;
    for (size_t i = 0; i < links.size() && i < ads->MgImgList.size(); ++i)
        if (static_cast<int>(i) != Index && links[i] == links[Index] && ads->MgImgList[i])
            return static_cast<int>(i);
    return -1;
}

void XMLReader::DownloadImg(const std::string& url, int Index) {
    StartCoroutine(Download(url, Index), "DownloadImg");
}

// One link of the picture chain. `index` must be a valid slot of MgImgList, and the address is
// held by value because the routine outlives the call that started it. NextMGIndex carries the
// chain's position across the wait, so only one chain may run at a time.
Routine XMLReader::Download(std::string url, int index) {
    if (!AdManager::instance) co_return;
    const int found = IsFoundMGLink(index);
    NextMGIndex = index + 1;
    bool downloaded = false;
    if (found >= 0) {
        AdManager::instance->MgImgList[index] = AdManager::instance->MgImgList[found];
    } else if (url.empty()) {
        engine().log().Write("XMLReader: more-games picture " + std::to_string(index + 1) +
                             " has no usable address; its entry stays empty");
    } else {
        auto request = Services::Of(engine()).web().GetPicture(url, gameObject());
        co_await request->Done();
        if (!AdManager::instance) co_return;
        if (request->succeeded())
            AdManager::instance->MgImgList[index] = request->picture();
        else
            engine().log().Write("XMLReader: more-games picture " + std::to_string(index + 1) +
                                 " not loaded: " + request->error());
        // Marks that a request was made, not that it succeeded, so a failed last picture does not
        // hold back the list.
        downloaded = true;
    }
    AdManager& ads = *AdManager::instance;
    const size_t next = static_cast<size_t>(NextMGIndex);
    // The chain goes on only while the next place has both a link and a picture address.
    if (next < ads.MgLinkToList.size() && next < ads.MgImgLinkList.size())
        DownloadImg(ads.MgImgLinkList[next], NextMGIndex);
    // With three pictures this is reached after index 2, when `next` is 3. A list that already
    // exists is not created a second time.
    if (downloaded && !Services::Of(engine()).moreGames().isCreated() &&
        next >= ads.MgImgList.size())
        CreateMoreGamesList(ads);
}

// Pairs each picture with the link at the same position and leaves out places that lack either
// one.
void XMLReader::CreateMoreGamesList(const AdManager& ads) {
    std::vector<MoreGamesList::Entry> entries;
    for (size_t i = 0; i < ads.MgImgList.size() && i < ads.MgLinkToList.size(); ++i)
        if (ads.MgImgList[i] && !ads.MgLinkToList[i].empty())
            entries.push_back({ads.MgImgList[i], ads.MgLinkToList[i]});
    Services::Of(engine()).moreGames().Create(std::move(entries));
}

Routine XMLReader::LoadMenuAd() {
    co_await Fetch(&AdManager::MenuAdUrl, "menu-ad document", "games", MainMenuAdNode);
    if (!MainMenuAdNode || !AdManager::instance) co_return;
    CopyMenuAd(*AdManager::instance);
    // Read back from the manager, so a built-in picture address is used when the document brings
    // no readable one.
    const std::string pictureUrl = AdManager::instance->MenuAdImgLink;
    if (pictureUrl.empty()) co_return;
    auto picture = Services::Of(engine()).web().GetPicture(pictureUrl, gameObject());
    co_await picture->Done();
    if (!picture->succeeded()) {
        engine().log().Write("menuAd not loaded=" + picture->error());
        co_return;
    }
    if (!AdManager::instance) co_return;
    AdManager& owner = *AdManager::instance;
    owner.menuAdImg = picture->picture();
    if (MenuAdPage::instance) MenuAdPage::instance->SetMenuAdTexture();
    // While the welcome gift shows, its page leads on to the menu when it closes.
    if (WelcomeGiftPage::IsShowing()) co_return;
    // The menu opens from here only when the gift was given earlier or the manager is already
    // waiting for it; otherwise the picture is just kept ready.
    if (SavedKeys::Is(SavedKeys::IsGotWelcomeGift, SavedKeys::kTrue) || owner.waitingForMenu())
        owner.OpenMenuScene(0, true);
}

// The entry named after the application's package replaces <common> as a whole. An attribute
// missing from it falls back to the built-in value, not to the one in <common>.
void XMLReader::CopyMenuAd(AdManager& ads) {
    const std::string package = Services::Of(engine()).application().packageId();
    XmlElement entry = package.empty() ? XmlElement() : MainMenuAdNode.Child(package);
    if (!entry) entry = MainMenuAdNode.Child("common");
    if (!entry) {
        engine().log().Write("XMLReader: menu-ad document has neither <" + package +
                             "> nor <common>");
        return;
    }
    Engine& e = engine();
    const std::string name = entry.name();
    CopyValue(e, MainMenuAdNode, name, "mimg", Checked(WebAddress), ads.MenuAdImgLink);
    CopyValue(e, MainMenuAdNode, name, "linkto", Checked(LinkTarget), ads.MenuAdLinkTo);
    CopyValue(e, MainMenuAdNode, name, "MgLink", Checked(LinkTarget), ads.MgLink);
    CopyValue(e, MainMenuAdNode, name, "exitLink", Checked(WebAddress), ads.ExitLink);
    // Tests the field, not the document, so a built-in exit page is preloaded too.
    if (!ads.ExitLink.empty()) Services::Of(engine()).webView().PreloadExitPage(ads.ExitLink);
}

VX_REFLECT(XMLReader) {
    t.Field("NextMGIndex", &XMLReader::NextMGIndex);
}

}  // namespace vx
