#pragma once

#include "support/TestContext.h"
#include "zsplit/PieceLayout.h"
#include "zsplit/ZsplitState.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvin::test {

// A program folder with a work folder for pieces; `entries()` shows everything left there,
// hidden staged files included.
class ZsplitFixture : public ::testing::Test {
protected:
    ZsplitFixture() { QDir().mkpath(work()); }

    QString work() const { return t.home() + QStringLiteral("/work"); }
    QString at(const QString& name) const { return work() + u'/' + name; }
    QString write(const QString& name, const QByteArray& content) const
    {
        return t.writeFile(QStringLiteral("/work/") + name, content);
    }
    // An empty work folder and a port that has recorded nothing, for the next row of a table.
    void startOver()
    {
        QDir(work()).removeRecursively();
        QDir().mkpath(work());
        t.port.status.clear();
        t.port.messages.clear();
        t.port.fileRequests.clear();
    }
    QStringList entries() const { return QDir(work()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    static QByteArray pattern(qint64 length)
    {
        QByteArray bytes(length, Qt::Uninitialized);
        quint32 seed = 2463534242u;
        for (char& byte : bytes) {
            seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
            byte = char(seed);
        }
        return bytes;
    }

    TestContext t;
    zsplit::ZsplitState state;
};

} // namespace orvin::test
