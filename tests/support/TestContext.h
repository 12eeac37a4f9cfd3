#pragma once

#include "app/AppContext.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUserPort.h"

#include <QTemporaryDir>

namespace orvin::test {

// A program folder of its own in a temporary folder, with its storage folders made, the
// shipped assets, a scripted port and a fake clock: what most logic tests start from.
struct TestContext {
    TestContext();

    QString home() const { return dir.path(); }
    // Writes a file below the program folder (relative path) and returns its full path.
    QString writeFile(const QString& relative, const QByteArray& content) const;

    QTemporaryDir dir;
    ScriptedUserPort port;
    FakeClock clock;
    AppContext context;
};

QString assetRoot();
QByteArray readAll(const QString& path);

} // namespace orvin::test
