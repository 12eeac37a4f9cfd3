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

// The arguments, or nothing with the one-line reason they are not usable.
std::optional<ZsplitArguments> parseZsplitArguments(const QStringList& arguments, QString& reason);

} // namespace orvin::cli
