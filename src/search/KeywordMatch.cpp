/*
 * Matches file names against a keyword split at its first dot, in three modes. The constructor
 * keeps both parts and, for an ASCII keyword, lowered byte copies of them. The byte overload then
 * compares ASCII names without decoding them, lowering only the name's side. Any other name is
 * decoded and goes to the QString overload, where Qt ignores case.
 */
#include "search/KeywordMatch.h"

#include "platform/NativeName.h"

#include <algorithm>

namespace orvin {
namespace {

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char lowerAscii(char c)
{
    // Only A to Z are lowered, which is enough because this path is taken only when both the
    // keyword and the name are ASCII.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool equalsLower(QByteArrayView text, QByteArrayView lower)
{
    return text.size() == lower.size()
        && std::equal(
            text.begin(), text.end(), lower.begin(), [](char a, char b) { return lowerAscii(a) == b; });
}

bool containsLower(QByteArrayView text, QByteArrayView lower)
{
    // An empty part is found at the start of any non-empty text, so an empty name part puts no
    // limit on a non-empty name.
    return std::search(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return lowerAscii(a) == b;
    }) != text.end();
}

qsizetype firstDot(QByteArrayView text)
{
    return text.indexOf('.');
}

qsizetype firstDot(QStringView text)
{
    return text.indexOf(QLatin1Char('.'));
}

// The text before the first "." and the text after it; without a ".", the whole text and "".
template <typename Text> std::pair<Text, Text> splitAtFirstDot(Text text)
{
    const qsizetype dot = firstDot(text);
    if (dot < 0)
        return {text, Text()};
    return {text.first(dot), text.sliced(dot + 1)};
}

} // namespace

KeywordMatcher::KeywordMatcher(const QString& keyword, MatchMode mode)
    : mode_(mode)
    , keyword_(keyword)
{
    const auto [name, extension] = splitAtFirstDot(QStringView(keyword_));
    namePart_ = name.toString();
    extensionPart_ = extension.toString();
    const QByteArray utf8 = keyword_.toUtf8();
    asciiKeyword_ = isAscii(utf8);
    // A non-ASCII keyword keeps no byte copies, and asciiKeyword_ false sends every name to the
    // QString overload.
    if (asciiKeyword_) {
        keywordLower_ = utf8.toLower();
        namePartLower_ = namePart_.toUtf8().toLower();
        extensionPartLower_ = extensionPart_.toUtf8().toLower();
    }
}

bool KeywordMatcher::matches(QByteArrayView name) const
{
    // Example: keyword "Report.DOC" in Exact mode against the bytes "report.doc". Both are ASCII,
    // so the name splits into "report" and "doc", and each half, lowered byte by byte, equals the
    // stored "report" and "doc".
    if (asciiKeyword_ && isAscii(name))
        return matchesAscii(name);
    return matches(platform::nameFromNative(name));
}

bool KeywordMatcher::matchesAscii(QByteArrayView name) const
{
    switch (mode_) {
    case MatchMode::Exact: {
        const auto [fileName, extension] = splitAtFirstDot(name);
        return equalsLower(fileName, namePartLower_) && equalsLower(extension, extensionPartLower_);
    }
    // The extension is everything after the name's first dot, so "a.tar.gz" has "tar.gz"; the name
    // part is searched for in the whole name, extension included.
    case MatchMode::MatchExtension:
        return equalsLower(splitAtFirstDot(name).second, extensionPartLower_)
            && containsLower(name, namePartLower_);
    case MatchMode::Contains:
        break;
    }
    return containsLower(name, keywordLower_);
}

bool KeywordMatcher::matches(const QString& name) const
{
    const auto equal = [](QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    switch (mode_) {
    case MatchMode::Exact: {
        const auto [fileName, extension] = splitAtFirstDot(QStringView(name));
        return equal(fileName, namePart_) && equal(extension, extensionPart_);
    }
    case MatchMode::MatchExtension:
        return equal(splitAtFirstDot(QStringView(name)).second, extensionPart_)
            && name.contains(namePart_, Qt::CaseInsensitive);
    case MatchMode::Contains:
        break;
    }
    return name.contains(keyword_, Qt::CaseInsensitive);
}

} // namespace orvin
