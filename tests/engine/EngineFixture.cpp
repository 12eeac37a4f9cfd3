/*
 * Builds the engine tests' starting state and a reference version of the level protection. The
 * constructor creates the storage folders and sets the default extension "meo", the password "abc"
 * and the level High, so every test derives its key from the same material. load clears the work
 * state, then calls loadWorkFile and protect in that order, as the batch driver would.
 * referenceProtect rebuilds the expected output byte by byte, so tests compare the engine's output
 * against it.
 */
#include "EngineFixture.h"

#include "dispatch/WorkFile.h"
#include "engine/SecurityLevel.h"

#include <QDir>
#include <QFile>

namespace orvin::test {

EngineFixture::EngineFixture()
{
    context().folders.createStorageFolders();
    context().settings.defExt = QStringLiteral("meo");
    context().engine.password = QStringLiteral("abc");
    setLevel(level::kHigh);
}

// The modification time is set after the file is written, since writing would change it; the
// expected keys in the key tests are built from this time's stamp.
QString EngineFixture::source(const QString& name, const QByteArray& content, const QDateTime& modified)
{
    const QString path = t.writeFile(QStringLiteral("/src/") + name, content);
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(modified, QFileDevice::FileModificationTime);
    return path;
}

// The setting and the engine's label are kept equal, so a test that changes the level reaches
// both.
void EngineFixture::setLevel(const QString& level)
{
    context().settings.securityLevel = level;
    context().engine.levelLabel = level;
}

// Calling it again resets the key length, which a run may have lowered for a short file.
void EngineFixture::useKeyFile(const QString& path, qint32 keyLength)
{
    context().options.keyFile = true;
    context().engine.keyFilePath = path;
    context().engine.keyLength = keyLength;
}

EngineRun EngineFixture::load(const QString& path, bool inDataOnly)
{
    // Clears what a previous load left in engine.work before the new path is set.
    context().engine.work = {};
    context().engine.work.workFilePath = path;
    loadWorkFile(context());
    return protect(context(), inDataOnly);
}

QStringList EngineFixture::dataFolder() const
{
    return QDir(t.home() + QStringLiteral("/Data")).entryList(QDir::Files, QDir::Name);
}

QByteArray referenceProtect(
    const QByteArray& source, const QByteArray& key, const QString& level, const QByteArray& extension)
{
    QByteArray buffer = source + QByteArray(3, '\0');
    const qint64 length = buffer.size();
    // Low gives 2, Med 3, any other level 1; chunk is the length divided by that, rounded down.
    const qint64 divisor = level == QLatin1String("Low") ? 2 : level == QLatin1String("Med") ? 3 : 1;
    const qint64 chunk = length / divisor;
    qint64 k = 0;
    // First pass: bytes 0 to chunk-1, with the key cycled from key[0]. For "0123" at Med the
    // length is 7 and chunk is 2, so bytes 0 and 1 are XORed.
    for (qint64 i = 1; i <= chunk; ++i, k = (k + 1) % key.size())
        buffer[i - 1] = static_cast<char>(buffer[i - 1] ^ key[k]);
    if (level == QLatin1String("Med")) {
        k = 0;
        // Med's second pass runs i from length-chunk to length, so it covers bytes 4, 5 and 6
        // (chunk+1 bytes) in that example.
        for (qint64 i = length - chunk; i <= length; ++i, k = (k + 1) % key.size())
            buffer[i - 1] = static_cast<char>(buffer[i - 1] ^ key[k]);
    }
    // The extension is cut or padded with spaces to three bytes: "ab" becomes "ab ".
    const QByteArray padded = extension.left(3).leftJustified(3, ' ');
    // These three bytes replace whatever the passes left at the end, XORed with key[0], key[1] and
    // key[2], so the key needs at least three bytes.
    for (int j = 0; j < 3; ++j)
        buffer[length - 3 + j] = static_cast<char>(padded[j] ^ key[j]);
    return buffer;
}

std::string caseName(const char* level, qint64 length)
{
    return QString(
        QString::fromLatin1(level).replace(u'+', QStringLiteral("Plus")) + u'_' + QString::number(length))
        .toStdString();
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace orvin::test
