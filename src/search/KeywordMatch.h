#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvin {

// How a file name is held against the keyword. Every comparison ignores case.
enum class MatchMode {
    Contains, // the name contains the keyword
    MatchExtension, // the extensions are equal and the name contains the keyword's name part
    Exact, // the name parts and the extensions are both equal
};

// The keyword of a search, split at its first "." into a name part and an extension part, as
// file names are: "report.doc" is "report" + "doc", "readme" is "readme" + "", "a.tar.gz" is
// "a" + "tar.gz".
class KeywordMatcher {
public:
    KeywordMatcher(const QString& keyword, MatchMode mode);

    // name: a file name as the file system stores it (bytes, mostly UTF-8).
    bool matches(QByteArrayView name) const;
    bool matches(const QString& name) const;

private:
    bool matchesAscii(QByteArrayView name) const;

    MatchMode mode_;
    QString keyword_;
    QString namePart_;
    QString extensionPart_;
    // Most names and keywords are plain ASCII: those are compared as bytes, without decoding.
    bool asciiKeyword_ = false;
    QByteArray keywordLower_;
    QByteArray namePartLower_;
    QByteArray extensionPartLower_;
};

} // namespace orvin
