#pragma once

#include <QString>

#include <functional>

namespace orvin {
struct AppContext;
}

namespace orvin::viewers {

// The windows "&View" hands its files to.
struct ViewTargets {
    std::function<void(const QString&)> picture;
    std::function<void(const QString&)> document;
    std::function<void()> refreshThumbnail;
};

// "&View": every file of the batch in order. A protected file is restored for viewing with
// the password at hand; a file whose extension names a picture goes to the picture window,
// any other to the document viewer.
void viewBatch(AppContext& context, const ViewTargets& targets);

} // namespace orvin::viewers
