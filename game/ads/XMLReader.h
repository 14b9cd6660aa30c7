#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Core.h"
#include "platform/services/XmlElement.h"

namespace vx {

class AdManager;

// Fetches the common configuration document and the menu-ad document when it starts and copies
// their values into the ad manager, then downloads the pictures they name. Values from the
// network are checked one by one: a value that is missing or does not read whole keeps the
// ad manager's own (and is logged), and the copy goes on.
class XMLReader : public Component {
  public:
    XmlElement MainNode;
    XmlElement MainMenuAdNode;
    XmlElement MoreGamesNode;
    int NextMGIndex = 0;

    static constexpr int kMaxMoreGamesPictures = 10;

    void Start() override;

    void DownloadImg(const std::string& url, int Index);
    int IsFoundMGLink(int Index) const;

    // Readers of one attribute's text: the value, or nothing when it does not read whole.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    // Integers joined with "_" ("3_6_9"); an empty text is an empty list.
    static std::optional<std::vector<int>> ParseIntList(std::string_view text);
    // Addresses from the network: a picture or page must be https://; a link may also be a
    // store link. Anything else reads as empty.
    static std::string WebAddress(const std::string& url);
    static std::string LinkTarget(const std::string& url);

  private:
    // The document at the ad manager's `address` into `root`; left empty after a logged reason
    // when there is no network, no answer, no well-formed XML or another root element.
    Routine Fetch(std::string AdManager::*address, std::string what, std::string rootName,
                  XmlElement& root);
    Routine LoadCommon();
    Routine LoadMenuAd();
    Routine Download(std::string url, int index);
    void CopyCommon(AdManager& ads);
    void CopyMoreGames(AdManager& ads);
    void CopyMenuAd(AdManager& ads);
    void CreateMoreGamesList(const AdManager& ads);
    // A more-games attribute's address that `rule` keeps; empty (and logged) otherwise.
    std::string ListAddress(const std::string& attribute,
                            std::string (*rule)(const std::string&)) const;
};

}  // namespace vx
