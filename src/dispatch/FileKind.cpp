/*
 * Tells a file's kind from its name and its first bytes. The name decides whether the file is
 * protected at all, and the bit distance from the strong mark decides which reader takes it.
 * ProtectedExtensions gathers the protected extensions of a program folder, and kindOf combines
 * that set with the bytes fileStart reads.
 */
#include "dispatch/FileKind.h"

#include "app/AppContext.h"
#include "app/DefaultExtensions.h"
#include "engine/Extensions.h"
#include "strong/StrongFormat.h"

#include "platform/FileSystem.h"
#include <QFile>
#include <QFileInfo>

#include <bit>

namespace orvin {
namespace {

constexpr qsizetype kMarkSize = sizeof strong::kMagic;
// A mark this close is a damaged one: the chance that the levels' bytes (the key mixed into
// the content) come within 8 of its 64 bits is below one in three billion.
constexpr int kDamagedMarkBits = 8;

} // namespace

ProtectedExtensions::ProtectedExtensions(QStringList extensions)
    : extensions_(std::move(extensions))
{
    // Stored lower-cased so that contains can match any case.
    for (QString& extension : extensions_)
        extension = extension.toLower();
}

ProtectedExtensions ProtectedExtensions::of(AppContext& context)
{
    QStringList extensions = usedDefaultExtensions(context.store);
    extensions << kShareFormatExtension << strong::kExtension << context.settings.defExt;
    return ProtectedExtensions(extensions);
}

bool ProtectedExtensions::contains(const QString& extension) const
{
    // A file without an extension is plain, even while the protected extension is unset.
    return !extension.isEmpty() && extensions_.contains(extension.toLower());
}

int bitsFromStrongMark(const QByteArray& start)
{
    int bits = 0;
    for (qsizetype i = 0; i < kMarkSize; ++i) {
        const auto mark = static_cast<unsigned char>(strong::kMagic[i]);
        // Bytes past the end of a short start count all 8 bits as differing, so an empty start
        // lies far from the mark and reads as Level.
        bits += i < start.size()
            ? std::popcount(static_cast<unsigned>(mark ^ static_cast<unsigned char>(start[i])))
            : 8;
    }
    return bits;
}

FileKind kindByContent(const QByteArray& start)
{
    const int bits = bitsFromStrongMark(start);
    if (bits == 0)
        return FileKind::Strong;
    return bits <= kDamagedMarkBits ? FileKind::DamagedStrong : FileKind::Level;
}

FileKind kindOf(const QString& path, const QByteArray& start, const ProtectedExtensions& extensions)
{
    const QString extension = extensionOf(path);
    // A strong-named file never goes to the levels: any difference from the mark, however large,
    // makes it damaged.
    if (extension == strong::kExtension)
        return bitsFromStrongMark(start) == 0 ? FileKind::Strong : FileKind::DamagedStrong;
    if (!extensions.contains(extension))
        return FileKind::Plain;
    const FileKind kind = kindByContent(start);
    // A ".aes" file whose bytes match the strong mark exactly stays Strong.
    if (kind == FileKind::Level && extension == kShareFormatExtension)
        return FileKind::ShareFormat;
    return kind;
}

QByteArray fileStart(const QString& path)
{
    QFile file(path);
    if (!platform::isFile(path) || !platform::openFile(file, QIODevice::ReadOnly))
        return {};
    return file.read(kMarkSize);
}

FileKind kindOfFile(AppContext& context, const QString& path)
{
    return kindOf(path, fileStart(path), ProtectedExtensions::of(context));
}

bool isProtectedName(AppContext& context, const QString& path)
{
    return ProtectedExtensions::of(context).contains(extensionOf(path));
}

} // namespace orvin
