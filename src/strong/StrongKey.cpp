/*
 * Turns what the person gave into stream keys. A password and a key file digest are hashed into
 * one secret with BLAKE2b, which Argon2id then stretches under the salt and cost a header names.
 * KeyCache holds one input and keeps each key it derived by sources, cost and salt, so a batch
 * stretches each key once. The input is wiped when the cache goes.
 */
#include "strong/StrongKey.h"

#include "platform/FileSystem.h"
#include "platform/NativeName.h"
#include "platform/SecureWipe.h"
#include "strong/DerivationAside.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>

namespace orvin::strong {
namespace {

constexpr qint64 kDigestBlock = qint64(1) << 20;
constexpr size_t kDigestSize = 32;
// So the 32-byte BLAKE2b output fills a SecretKey exactly.
static_assert(kDigestSize == kKeySize);

} // namespace

QByteArray passwordBytes(const QString& password)
{
    // A composed and a decomposed "é" are one password; a byte that came as it is (a password
    // given in another encoding) stays that byte.
    QString composed = password.normalized(QString::NormalizationForm_C);
    QByteArray bytes = platform::nativePath(composed);
    // Only the bytes returned carry the password on; the normalized copy is wiped here.
    secure::wipe(composed);
    return bytes;
}

quint8 KeyInput::sources() const
{
    return quint8((password.isEmpty() ? 0 : kPasswordSource) | (keyFileDigest ? kKeyFileSource : 0));
}

std::optional<KeyFileDigest> digestKeyFile(const QString& path)
{
    QFile file(path);
    if (!sodiumReady() || !platform::isFile(path) || !platform::openFile(file, QIODevice::ReadOnly))
        return std::nullopt;
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, kDigestSize);
    QByteArray block(kDigestBlock, Qt::Uninitialized);
    KeyFileDigest result{QByteArray(kDigestSize, '\0'), 0};
    qint64 got = 0;
    // The loop ends on 0 at the end of the file or on a negative read. bytes counts only what was
    // actually read, which is what the minimum key file length is checked against.
    while ((got = file.read(block.data(), block.size())) > 0) {
        crypto_generichash_update(
            &state, reinterpret_cast<const unsigned char*>(block.constData()), size_t(got));
        result.bytes += got;
    }
    secure::wipe(block);
    crypto_generichash_final(&state, reinterpret_cast<unsigned char*>(result.digest.data()), kDigestSize);
    secure::wipe(&state, sizeof state);
    // A read error mid-file gives nothing rather than the digest of a prefix.
    if (got < 0) {
        secure::wipe(result.digest);
        return std::nullopt;
    }
    return result;
}

std::optional<SecretKey> secretOf(const KeyInput& input, quint8 sources)
{
    // Sources must match exactly: a file made with both refuses a password alone, and one made
    // with a password alone refuses input that adds a key file.
    if (!sodiumReady() || input.sources() != sources)
        return std::nullopt;
    // The key file's digest keys a hash of the password, so both are needed when both were used.
    QByteArray password = passwordBytes(input.password);
    const auto* digest = input.keyFileDigest
        ? reinterpret_cast<const unsigned char*>(input.keyFileDigest->constData())
        : nullptr;
    SecretKey secret;
    crypto_generichash(secret.data(), kDigestSize,
        reinterpret_cast<const unsigned char*>(password.constData()), size_t(password.size()), digest,
        digest ? kDigestSize : 0);
    secure::wipe(password);
    return secret;
}

bool argon2id(SecretKey& key, const SecretKey& secret, const KdfParams& kdf, const Salt& salt)
{
    // The cost is given in KiB and libsodium takes bytes: 65536 KiB becomes 67108864 bytes,
    // widened to size_t before the multiply.
    return crypto_pwhash(key.data(), kKeySize, reinterpret_cast<const char*>(secret.data()), kKeySize,
               salt.data(), kdf.opsLimit, size_t(kdf.memLimitKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13)
        == 0;
}

std::optional<SecretKey> deriveKey(
    const KeyInput& input, quint8 sources, const KdfParams& kdf, const Salt& salt)
{
    const auto secret = secretOf(input, sources);
    SecretKey key;
    if (!secret || !argon2id(key, *secret, kdf, salt))
        return std::nullopt;
    return key;
}

KeyCache::KeyCache(KeyInput input, Stretch stretch)
    : input_(std::move(input))
    , stretch_(std::move(stretch))
{
}

KeyCache::~KeyCache()
{
    secure::wipe(input_.password);
    if (input_.keyFileDigest)
        secure::wipe(*input_.keyFileDigest);
}

DerivedKey KeyCache::key(quint8 sources, const KdfParams& kdf, const Salt& salt, const KeepWaiting& waiting)
{
    // Checked before the cache or any derivation, so a header that asks too much costs nothing.
    if (!withinReaderLimits(kdf))
        return {Derivation::TooCostly, {}};
    const auto id = std::make_tuple(sources, kdf.opsLimit, kdf.memLimitKiB, salt);
    if (const auto found = keys_.find(id); found != keys_.end())
        return {Derivation::Derived, found->second};
    const auto secret = secretOf(input_, sources);
    if (!secret)
        return {Derivation::NoMatch, {}};
    DerivedKey derived = deriveAside(stretch_, *secret, kdf, salt, waiting);
    // Only a derived key is kept. A stop or a lack of memory leaves no entry, so the same file is
    // tried again next time. The map's copy shares the key's buffer.
    if (derived.key)
        keys_.emplace(id, *derived.key);
    return derived;
}

const Salt& KeyCache::runSalt()
{
    // Drawn once per cache; every later call returns the same salt, so all files protected with
    // this input share one key derivation.
    if (!runSalt_) {
        Salt salt;
        if (sodiumReady())
            randombytes_buf(salt.data(), salt.size());
        runSalt_ = salt;
    }
    return *runSalt_;
}

} // namespace orvin::strong
