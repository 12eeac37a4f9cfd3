/*
 * Seals and opens a small text in memory in the strong stream format, keyed by the engine password
 * alone. Each call builds its own key cache, derives the key while the window keeps running, and
 * runs the stream over a MemoryBytes whose output becomes the result. Failures in key derivation
 * or in the stream become a Refused or a Failed outcome.
 */
#include "strong/StrongText.h"

#include "app/AppContext.h"
#include "app/Messages.h"
#include "platform/SecureWipe.h"
#include "strong/MemoryBytes.h"
#include "strong/StrongKey.h"
#include "strong/StrongStream.h"

namespace orvin {
namespace {

using namespace strong;

// Lets the window go on between chunks.
std::function<bool(quint64)> yielding(AppContext& context)
{
    // The comma operator yields and then returns true, so between never asks the stream to stop,
    // and a seal or open never ends as Stopped from here.
    return [&context](quint64) { return context.port.yield(), true; };
}

DerivedKey keyFor(AppContext& context, KeyCache& cache, const Header& header)
{
    // The key comes from the header's key sources, kdf and salt, and the window keeps going while
    // it is derived.
    return cache.key(
        header.keySources, header.kdf, header.salt, [&context] { return context.port.yield(), true; });
}

StrongText failed(AppContext& context, Derivation outcome, const QString& path)
{
    // No match means a wrong password. No message is shown here; the caller tells the person.
    if (outcome == Derivation::NoMatch)
        return {TextOutcome::Refused, {}};
    const QString& text
        = outcome == Derivation::TooCostly ? text::kStrongTooCostly : text::kStrongOutOfMemory;
    // Every other outcome is shown as lack of memory. The returned default outcome is Failed,
    // which marks that the person was already told.
    context.port.ask({text + path, {}, Buttons::Ok, Icon::Critical});
    return {};
}

} // namespace

StrongText sealText(AppContext& context, const QByteArray& text, const QString& name,
    const timespec& modified, const QString& path)
{
    KeyCache cache({context.engine.password, {}});
    Header header;
    // The salt from the cache goes into the header that seal writes, and openText later reads it
    // back from there.
    header.salt = cache.runSalt();
    const DerivedKey key = keyFor(context, cache, header);
    if (!key.key)
        return failed(context, key.outcome, path);
    MemoryBytes memory(text);
    const Metadata metadata{name, qint64(modified.tv_sec), quint32(modified.tv_nsec), quint64(text.size())};
    // Every result but Done is reported as a write failure, Changed included, and the outcome
    // stays Failed.
    if (seal(*key.key, header, metadata, memory.io(yielding(context))) != StreamResult::Done) {
        context.port.ask({text::kWriteFailed + path, {}, Buttons::Ok, Icon::Critical});
        return {};
    }
    return {TextOutcome::Done, memory.output};
}

StrongText openText(AppContext& context, const QByteArray& sealed, const QString& path)
{
    KeyCache cache({context.engine.password, {}});
    MemoryBytes memory(sealed);
    // readHeader and open share one MemoryBytes, so open goes on reading from where the header
    // ended.
    const auto header = readHeader(memory.io(yielding(context)));
    if (!header)
        return {TextOutcome::Refused, {}};
    const DerivedKey key = keyFor(context, cache, *header);
    if (!key.key)
        return failed(context, key.outcome, path);
    Metadata metadata;
    if (open(*key.key, *header, memory.io(yielding(context)), metadata) != StreamResult::Done) {
        // open may have written plain records before a later record was refused, so the partial
        // output is wiped before it is dropped.
        secure::wipe(memory.output);
        return {TextOutcome::Refused, {}};
    }
    return {TextOutcome::Done, memory.output};
}

} // namespace orvin
