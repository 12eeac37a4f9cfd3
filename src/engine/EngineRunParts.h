#pragma once

#include "engine/StreamTransform.h"

#include <QFile>

namespace orvin {

struct AppContext;

// The pieces protect and restore share: the source file read for the stream, the report of
// a failed read or write, and the end of every run.
bool openSource(QFile& file, TransformStream& stream);
void reportFileFailure(AppContext& context, const QString& what, const QString& path, const QString& error);
void endRun(AppContext& context, QByteArray& key);

} // namespace orvin
