#pragma once

#include "strong/SecretKey.h"
#include "strong/StrongFormat.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <tuple>

namespace orvin::strong {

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

// The BLAKE2b-256 digest of a whole file, read in blocks; nothing when it cannot be read.
std::optional<QByteArray> keyFileDigest(const QString& path);

// Argon2id over the input with the file's salt and cost. Nothing when the input does not
// match the sources the file names, or the machine cannot give the memory.
std::optional<SecretKey> deriveKey(
    const KeyInput& input, quint8 sources, const KdfParams& kdf, const Salt& salt);

// Derived keys by salt and cost, for one input: a batch derives each key once. Protecting
// uses one salt for the whole run; restoring meets the salts of the files it opens.
class KeyCache {
public:
    explicit KeyCache(KeyInput input)
        : input_(std::move(input))
    {
    }
    KeyCache(const KeyCache&) = delete;
    KeyCache& operator=(const KeyCache&) = delete;
    ~KeyCache();

    const KeyInput& input() const { return input_; }
    std::optional<SecretKey> key(quint8 sources, const KdfParams& kdf, const Salt& salt);
    // The salt this run protects with, drawn once.
    const Salt& runSalt();

private:
    KeyInput input_;
    std::map<std::tuple<quint8, quint32, quint32, Salt>, SecretKey> keys_;
    std::optional<Salt> runSalt_;
};

} // namespace orvin::strong
