#pragma once

#include <QByteArray>
#include <QString>

#include <time.h>

namespace orvin {

struct AppContext;

// A small text sealed in the strong format in memory, with the password alone: the memo-log,
// once it records strong files, whose plain first line would otherwise give the password away.
// The key is derived aside while the window goes on; Halt has no say here.
enum class TextOutcome {
    Done,
    Refused, // a wrong password or a changed file: the caller tells it in its own words
    Failed, // told to the person already
};

struct StrongText {
    TextOutcome outcome = TextOutcome::Failed;
    QByteArray bytes;
};

// `path` names the file in what the person is told.
StrongText sealText(AppContext& context, const QByteArray& text, const QString& name,
    const timespec& modified, const QString& path);
StrongText openText(AppContext& context, const QByteArray& sealed, const QString& path);

} // namespace orvin
