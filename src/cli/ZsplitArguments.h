#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvin::cli {

// The arguments split and rebuild share: one file and an optional "--out PATH".
struct ZsplitArguments {
    QString file;
    QString out;
};

std::optional<ZsplitArguments> parseZsplitArguments(const QStringList& arguments);

} // namespace orvin::cli
