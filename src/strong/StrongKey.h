#pragma once

#include "strong/SecretKey.h"
#include "strong/StrongFormat.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace orvin::strong {

// A key file shorter than this holds too few guesses to be a secret; protecting refuses it.
inline constexpr qint64 kMinKeyFileBytes = 32;

// What the person gave: a password, a key file's whole content digested, or both.
struct KeyInput {
    QString password;
    std::optional<QByteArray> keyFileDigest; // BLAKE2b-256 of the key file

    quint8 sources() const;
    bool empty() const { return sources() == 0; }
};

// The bytes a password is hashed as: its characters composed (NFC) in UTF-8, and a byte that
// came as it is (platform/NativeName) as that byte.
QByteArray passwordBytes(const QString& password);

struct KeyFileDigest {
    QByteArray digest; // BLAKE2b-256 of every byte read
    qint64 bytes = 0; // how many were read: the size that counts, whatever the file said before
};

// The digest of a whole file, read in blocks; nothing when it cannot be read.
std::optional<KeyFileDigest> digestKeyFile(const QString& path);

// What Argon2id stretches: BLAKE2b-256 of the password's bytes (passwordBytes), keyed with the key
// file's digest when there is one (so a key file alone keys the hash of no bytes). Nothing
// when the input does not match the sources a file names.
std::optional<SecretKey> secretOf(const KeyInput& input, quint8 sources);

// Stretches a secret into the stream key; false when the machine could not give the memory.
using Stretch
    = std::function<bool(SecretKey& key, const SecretKey& secret, const KdfParams& kdf, const Salt& salt)>;

// Argon2id v1.3 with one lane, as libsodium computes it. With a cost the format accepts, the
// one way it fails is memory it cannot have.
bool argon2id(SecretKey& key, const SecretKey& secret, const KdfParams& kdf, const Salt& salt);

// Both steps at once, on the caller's thread; nothing on a mismatch or without memory.
std::optional<SecretKey> deriveKey(
    const KeyInput& input, quint8 sources, const KdfParams& kdf, const Salt& salt);

enum class Derivation {
    Derived,
    Stopped, // the caller gave up waiting
    TooCostly, // the cost is beyond the reader's limits; nothing was derived
    OutOfMemory,
    NoMatch, // the input lacks a source the file names, or has one it does not
};

struct DerivedKey {
    Derivation outcome = Derivation::NoMatch;
    std::optional<SecretKey> key;
};

// Called on the caller's thread while a derivation runs aside; false gives up waiting.
using KeepWaiting = std::function<bool()>;

// Derived keys by salt and cost, for one input: a batch derives each key once. Protecting
// uses one salt for the whole run; restoring meets the salts of the files it opens. Keys are
// derived on a worker thread while the caller's thread goes on through `waiting`.
class KeyCache {
public:
    explicit KeyCache(KeyInput input, Stretch stretch = argon2id);
    KeyCache(const KeyCache&) = delete;
    KeyCache& operator=(const KeyCache&) = delete;
    ~KeyCache();

    const KeyInput& input() const { return input_; }
    DerivedKey key(quint8 sources, const KdfParams& kdf, const Salt& salt, const KeepWaiting& waiting);
    // The salt this run protects with, drawn once.
    const Salt& runSalt();

private:
    KeyInput input_;
    Stretch stretch_;
    std::map<std::tuple<quint8, quint32, quint32, Salt>, SecretKey> keys_;
    std::optional<Salt> runSalt_;
};

} // namespace orvin::strong
