#include "strong/StrongKey.h"

#include "platform/NativeName.h"
#include "platform/SecureWipe.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>

namespace orvin::strong {
namespace {

constexpr qint64 kDigestBlock = qint64(1) << 20;
constexpr size_t kDigestSize = 32;

} // namespace

QByteArray passwordBytes(const QString& password)
{
    // A composed and a decomposed "é" are one password; a byte that came as it is (a password
    // given in another encoding) stays that byte.
    QString composed = password.normalized(QString::NormalizationForm_C);
    QByteArray bytes = platform::nativePath(composed);
    secure::wipe(composed);
    return bytes;
}

quint8 KeyInput::sources() const
{
    return quint8((password.isEmpty() ? 0 : kPasswordSource) | (keyFileDigest ? kKeyFileSource : 0));
}

std::optional<QByteArray> keyFileDigest(const QString& path)
{
    QFile file(path);
    if (!sodiumReady() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, kDigestSize);
    QByteArray block(kDigestBlock, Qt::Uninitialized);
    qint64 got = 0;
    while ((got = file.read(block.data(), block.size())) > 0)
        crypto_generichash_update(
            &state, reinterpret_cast<const unsigned char*>(block.constData()), size_t(got));
    secure::wipe(block);
    QByteArray digest(kDigestSize, '\0');
    crypto_generichash_final(&state, reinterpret_cast<unsigned char*>(digest.data()), kDigestSize);
    secure::wipe(&state, sizeof state);
    if (got < 0)
        return std::nullopt;
    return digest;
}

std::optional<SecretKey> deriveKey(
    const KeyInput& input, quint8 sources, const KdfParams& kdf, const Salt& salt)
{
    if (!sodiumReady() || input.sources() != sources)
        return std::nullopt;
    // The key file's digest keys a hash of the password, so both are needed when both were used.
    QByteArray password = passwordBytes(input.password);
    QByteArray secret(kDigestSize, '\0');
    const auto* digest = input.keyFileDigest
        ? reinterpret_cast<const unsigned char*>(input.keyFileDigest->constData())
        : nullptr;
    crypto_generichash(reinterpret_cast<unsigned char*>(secret.data()), kDigestSize,
        reinterpret_cast<const unsigned char*>(password.constData()), size_t(password.size()), digest,
        digest ? kDigestSize : 0);
    secure::wipe(password);
    SecretKey key;
    const int result = crypto_pwhash(key.data(), kKeySize, secret.constData(), size_t(secret.size()),
        salt.data(), kdf.opsLimit, size_t(kdf.memLimitKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13);
    secure::wipe(secret);
    if (result != 0)
        return std::nullopt;
    return key;
}

KeyCache::~KeyCache()
{
    secure::wipe(input_.password);
    if (input_.keyFileDigest)
        secure::wipe(*input_.keyFileDigest);
}

std::optional<SecretKey> KeyCache::key(quint8 sources, const KdfParams& kdf, const Salt& salt)
{
    const auto id = std::make_tuple(sources, kdf.opsLimit, kdf.memLimitKiB, salt);
    if (const auto found = keys_.find(id); found != keys_.end())
        return found->second;
    auto derived = deriveKey(input_, sources, kdf, salt);
    if (derived)
        keys_.emplace(id, *derived);
    return derived;
}

const Salt& KeyCache::runSalt()
{
    if (!runSalt_) {
        Salt salt;
        if (sodiumReady())
            randombytes_buf(salt.data(), salt.size());
        runSalt_ = salt;
    }
    return *runSalt_;
}

} // namespace orvin::strong
