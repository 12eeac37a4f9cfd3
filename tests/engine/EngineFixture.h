#pragma once

#include "dispatch/Protection.h"
#include "support/TestContext.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace orvin::test {

// A program folder with its storage folders, the password "abc" and the level "High", and
// helpers that load a file and run the engine on it as the batch driver would.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();

    AppContext& context() { return t.context; }
    // A source file below "/src", last modified on 3 July 2003 unless told otherwise.
    QString source(const QString& name, const QByteArray& content,
        const QDateTime& modified = QDateTime(QDate(2003, 7, 3), QTime(10, 30)));
    void setLevel(const QString& level);
    void useKeyFile(const QString& path, qint32 keyLength);
    EngineRun load(const QString& path, bool inDataOnly = false);
    QString dataFile(const QString& name) const { return t.home() + QStringLiteral("/Data/") + name; }
    QString udataFile(const QString& name) const { return t.home() + QStringLiteral("/UData/") + name; }
    QStringList dataFolder() const;

    TestContext t;
};

// The protected form by the rules, byte by byte: the level's passes over source + three
// zero bytes with the key cycled from byte 1 in each pass, then the trailer.
QByteArray referenceProtect(
    const QByteArray& source, const QByteArray& key, const QString& level, const QByteArray& extension);

QByteArray hex(const char* text);

// "HighPlus_1048576": a test-case name from a level and a length.
std::string caseName(const char* level, qint64 length);

} // namespace orvin::test
