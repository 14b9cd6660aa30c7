#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Picture.h"
#include "platform/services/Service.h"

namespace vx {

// The ready-made more-games list: one entry per promoted game, its picture and its store link.
class MoreGamesList : public Service {
  public:
    using Interface = MoreGamesList;
    using Service::Service;
    ~MoreGamesList() override;

    struct Entry {
        std::shared_ptr<const Picture> picture;  // may be empty when its download failed
        std::string link;
    };

    // Builds the list; a second call replaces it.
    virtual void Create(std::vector<Entry> entries) = 0;
    virtual bool isCreated() const = 0;
    virtual const std::vector<Entry>& entries() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool isShowing() const = 0;
    // A tap on an entry: its link goes to the URL opener.
    virtual void OpenEntry(size_t index) = 0;
};

}  // namespace vx
