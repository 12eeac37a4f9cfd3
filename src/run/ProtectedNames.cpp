/*
 * Builds the candidate names of a protected file from its rules, keeping the counter and suffix
 * for the next candidate; restoredName builds the path of a restored file.
 */
#include "run/ProtectedNames.h"

#include "app/Messages.h"

#include <QFileInfo>

namespace orvin {

ProtectedNameSequence::ProtectedNameSequence(Rules rules)
    : rules_(std::move(rules))
    , baseName_(QFileInfo(rules_.sourcePath).completeBaseName())
    , counter_(rules_.counter < 0 || rules_.counter > kMaxCounter ? 0 : rules_.counter)
{
    build();
}

std::optional<QString> ProtectedNameSequence::stepOverTaken()
{
    // Under PrsrvName the counter still moves, so the stored counter keeps rising. Without
    // PrsrvName, this step plus build's own step advance the number by two, so a taken "_7" gives
    // "_9".
    ++counter_;
    std::optional<QString> line;
    if (rules_.prsrvName) {
        ++suffix_;
        line = text::kFileExistsAdding + QStringLiteral("-") + QString::number(suffix_);
    }
    build();
    return line;
}

void ProtectedNameSequence::build()
{
    QString name;
    if (rules_.prsrvName) {
        name = baseName_;
        if (suffix_ > 0)
            name += QStringLiteral("-") + QString::number(suffix_);
    } else {
        // The number is used and then advanced, so counter() is one past the candidate's number;
        // counter 7 with separator "_" gives "_7" and leaves counter_ at 8.
        name = rules_.prsrvSep + QString::number(counter_);
        ++counter_;
    }
    candidate_ = rules_.dataFolder + QLatin1Char('/') + name + QLatin1Char('.') + rules_.extension;
}

QString restoredName(const QString& folder, const QString& protectedPath, const QString& extension)
{
    // completeBaseName drops only the last suffix, so "a.tar.aes" restores as "a.tar" plus the
    // given extension.
    return folder + QLatin1Char('/') + QFileInfo(protectedPath).completeBaseName()
        + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
}

} // namespace orvin
