/*
 * Builds the byte key for the current work file and logs each step to the status log. buildKey
 * picks one of three sources in order: the share-format text when ISF is on, then the password
 * XORed with the work date stamp, then a key file. A key file is read as text, or else as raw
 * bytes, and is then XORed with a salt that the security level chooses. Each path that gives up
 * after key bytes exist wipes them first.
 */
#include "engine/KeyMaterial.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "app/StoreNames.h"
#include "engine/SecurityLevel.h"
#include "platform/AnsiCodePage.h"
#include "platform/FileSystem.h"
#include "platform/FileTimes.h"
#include "platform/NativeName.h"
#include "platform/SecureWipe.h"
#include "platform/SystemFolder.h"
#include "run/RunControl.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin {
namespace {

// Known to every copy of the program, so that share-format files open anywhere.
const QString kBuiltInIsfKey = QStringLiteral(
    "Orvin/ISF:7q#Lm2@Vx9$Rk4!Zt8^Hw1&Pn6*Dc3(Fy5)Gb0-Js7_Ue2+Ka9=Qo4[Wi6]Er1{Ty8}Su3;Nd5:Mg0"
    "'Xh7,Cv2.Bz9<Lp4>Qa6?Wr1/Ek8|Yt3~Ui5`Oo0 Aes Share Format Key 2003");

// The key loop reports progress and applies the ETA rule before each key byte.
void reportKeyProgress(AppContext& context, qsizetype keyLength)
{
    // There is one report per key byte, as a percent of the whole: an 8-byte key reports 12, 25,
    // 37, 50, 62, 75, 87 and 100.
    RunProgress progress(context);
    for (qsizetype i = 1; i <= keyLength; ++i)
        progress.report(static_cast<int>(i * 100 / keyLength));
}

// Reads one line without its end (LF or CR LF), keeping at most `cap` bytes of it; the rest
// is skipped. `length` gets the line's length, or cap + 1 when it was longer. False at the
// end of the file.
bool readLine(QIODevice& file, qint64 cap, QByteArray& line, qint64& length)
{
    if (file.atEnd())
        return false;
    line = file.readLine(cap + 2);
    bool ended = line.endsWith('\n');
    length = line.size();
    // A longer line is drained in pieces, counting only its length, so the next call starts at the
    // following line.
    while (!ended && !file.atEnd()) {
        const QByteArray rest = file.readLine(1 << 16);
        ended = rest.endsWith('\n');
        length += rest.size();
    }
    if (ended) {
        line.chop(1);
        --length;
        if (line.endsWith('\r')) {
            line.chop(1);
            --length;
        }
    }
    // Only cap bytes are kept and the length stops at cap + 1. With cap 5, a 40-byte line gives 5
    // bytes and a length of 6, which is enough for textKey to tell that it was longer.
    line.truncate(cap);
    length = std::min(length, cap + 1);
    return true;
}

// The binary test takes the file's first keyLength bytes from the start, since textKey may have
// read past them. With keyLength 10 and a 4-byte file, the key is those 4 bytes and six zeros.
std::optional<QByteArray> binaryKey(QIODevice& file, qint32 keyLength)
{
    if (!file.seek(0))
        return std::nullopt;
    QByteArray key = file.read(keyLength);
    if (key.size() < kMinimumKeyLength) {
        secure::wipe(key);
        return std::nullopt;
    }
    key.append(QByteArray(keyLength - key.size(), '\0')); // a short file leaves zero bytes
    return key;
}

// Opens the key file only when it is a regular file: a FIFO or a device would block the read
// or never end. The check is made on the opened descriptor, so the name cannot be swapped.
bool openRegularFile(QFile& file)
{
    // O_NONBLOCK keeps the open itself from waiting on a FIFO that has no writer; it is cleared
    // again below before any read.
    const int fd
        = ::open(platform::nativePath(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

std::optional<QByteArray> loadKeyFile(AppContext& context, qint64 bufferLength, QString& problem)
{
    const EngineState& engine = context.engine;
    // A short buffer lowers the key length for this file only; the next file starts again from
    // the chosen length, so each file's key depends on that file alone.
    const qint32 keyLength = static_cast<qint32>(std::min<qint64>(bufferLength, engine.keyLength));
    context.status.appendStatus(text::kLoadingKeyFile);
    context.status.appendStatus(text::kTestingKey);
    // The likely reason is set before anything is tried. A key length under the minimum, say 2 for
    // a 2-byte buffer, skips the open entirely and is reported as too short.
    problem
        = keyLength < kMinimumKeyLength ? text::kKeyTooShort : text::kKeyFileUnreadable + engine.keyFilePath;
    QFile file(engine.keyFilePath);
    if (keyLength >= kMinimumKeyLength && !openRegularFile(file) && platform::exists(engine.keyFilePath)
        && !platform::isFile(engine.keyFilePath))
        problem = text::kNotRegularKeyFile + engine.keyFilePath;
    if (keyLength < kMinimumKeyLength || !file.isOpen()) {
        context.status.appendStatus(problem);
        return std::nullopt;
    }
    if (auto key = textKey(file, keyLength)) {
        context.status.appendStatus(text::kTextKeyPassed);
        context.status.appendStatus(text::kLoadingKey);
        return key;
    }
    auto key = binaryKey(file, keyLength);
    if (!key) {
        context.status.appendStatus(problem);
        return std::nullopt;
    }
    context.status.appendStatus(text::kBinaryKeyPassed);
    context.status.appendStatus(text::kLoadingKey);
    context.status.appendStatus(text::kUsingBinaryKey);
    return key;
}

// Each key-file level has its own salt: the work date stamp for High, the system folder stamp for
// Uigh, and the key file's modified time as text for Vigh. Any other level, or a Vigh file whose
// time cannot be read, gives an empty salt, which buildKey refuses.
QString keyFileSalt(AppContext& context)
{
    const QString& level = context.settings.securityLevel;
    if (level == level::kHigh)
        return context.engine.work.workDateStamp;
    if (level == level::kUigh)
        return platform::systemFolderStamp();
    if (level == level::kVigh) {
        const auto modified = platform::modifiedAt(context.engine.keyFilePath);
        return modified ? platform::generalDateTimeText(platform::localDateTime(*modified)) : QString();
    }
    return {};
}

} // namespace

QString dateStamp(const QDate& date)
{
    return date.toString(QStringLiteral("MMddyyyy"));
}

QByteArray passwordKey(const QString& password, const QString& stamp, bool reversed)
{
    QString text = password;
    if (reversed)
        std::reverse(text.begin(), text.end());
    QByteArray p = ansi::encode(text);
    secure::wipe(text);
    const QByteArray s = ansi::encode(stamp);
    // A password of up to 8 bytes gives an 8-byte key from the stamp, with the password cycled:
    // for "abc", key[i] = stamp[i] ^ p[i % 3]. A longer password keeps its own length, with the
    // stamp cycled over it. The short case needs a stamp of at least 8 bytes, as dateStamp gives.
    QByteArray key(p.size() < 9 ? 8 : p.size(), Qt::Uninitialized);
    const QByteArray& a = p.size() < 9 ? s : p;
    const QByteArray& b = p.size() < 9 ? p : s;
    for (qsizetype i = 0, j = 0; i < key.size(); ++i) {
        key[i] = static_cast<char>(a.at(i) ^ b.at(j));
        j = j + 1 < b.size() ? j + 1 : 0;
    }
    secure::wipe(p);
    return key;
}

void saltKey(QByteArray& key, const QString& salt)
{
    const QByteArray s = ansi::encode(salt);
    for (qsizetype i = 0, j = 0; i < key.size(); ++i) {
        key[i] = static_cast<char>(key.at(i) ^ s.at(j));
        j = j + 1 < s.size() ? j + 1 : 0;
    }
}

// The count n starts at 1 and grows by one per line. It jumps to the text read so far plus the
// line's length when that is more. With keyLength 5 and the lines "ab" and "cde", n goes from 1 to
// 3, then to 6, and the key is "abcde". Five empty lines end the loop with no text, which fails
// the size check.
std::optional<QByteArray> textKey(QIODevice& file, qint32 keyLength)
{
    QByteArray text;
    QByteArray line;
    qint64 n = 1;
    while (n <= keyLength) {
        qint64 length = 0;
        if (!readLine(file, keyLength, line, length)) {
            secure::wipe(text);
            return std::nullopt;
        }
        if (text.size() + length > n)
            n = text.size() + length;
        text.append(line.left(keyLength - text.size()));
        secure::wipe(line);
        ++n;
    }
    if (text.size() < keyLength) {
        secure::wipe(text);
        return std::nullopt;
    }
    return text;
}

QString isfKeyText(const QString& storedText)
{
    return storedText.size() >= kIsfKeyLength ? storedText : kBuiltInIsfKey;
}

// The password path sets engine.keyLength to the key it made. The key-file path leaves it as
// chosen, because a short buffer may cut only this one key.
std::optional<QByteArray> buildKey(AppContext& context, qint64 bufferLength, QString& problem)
{
    context.status.showProgress(0);
    EngineState& engine = context.engine;
    if (context.options.isf) {
        engine.keyLength = kIsfKeyLength;
        return ansi::encode(isfKeyText(context.store.getAppValue(names::IsfKey)).left(kIsfKeyLength));
    }
    if (!context.options.keyFile) {
        if (engine.password.isEmpty()) {
            problem = text::kEnterPassword;
            return std::nullopt;
        }
        QByteArray key
            = passwordKey(engine.password, engine.work.workDateStamp, engine.levelLabel == level::kHighPlus);
        engine.keyLength = static_cast<qint32>(key.size());
        context.status.appendStatus(text::kEncodingKey);
        reportKeyProgress(context, key.size());
        return key;
    }
    auto key = loadKeyFile(context, bufferLength, problem);
    if (!key)
        return std::nullopt;
    const QString salt = keyFileSalt(context);
    if (salt.isEmpty()) {
        const QString& level = context.settings.securityLevel;
        problem = level == level::kUigh ? text::kNoInstallationIdentity
            : level == level::kVigh     ? text::kKeyFileDateUnreadable + context.engine.keyFilePath
                                        : text::kNoKeySalt;
        secure::wipe(*key);
        return std::nullopt;
    }
    context.status.appendStatus(text::kEncodingKey);
    saltKey(*key, salt);
    reportKeyProgress(context, key->size());
    return key;
}

} // namespace orvin
