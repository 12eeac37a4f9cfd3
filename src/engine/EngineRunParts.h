#pragma once

#include "engine/OutputGroup.h"
#include "engine/StreamTransform.h"

#include <QFile>

namespace orvin {

struct AppContext;
class AtomicFile;

// The pieces protect and restore share: the source file read for the stream, the report of
// a failed read or write, and the end of every run.
bool openSource(QFile& file, TransformStream& stream);
// The stream's bytes go to the output file, or to memory (`data`) with inDataOnly.
void setSink(TransformStream& stream, bool inDataOnly, AtomicFile& output, QByteArray& data);
// Why a read of the source failed; a file that ended early gives no system error of its own.
QString readFailure(const QFile& file);
void reportFileFailure(AppContext& context, const QString& what, const QString& path, const QString& error);
void endRun(AppContext& context, QByteArray& key);
// Moves a finished protected file to the first free name of the Data folder with this
// extension, and stores the name counter. Empty on failure, which is reported.
QString placeProtectedFile(AppContext& context, AtomicFile& output, const QString& extension);
// The same for a member of an output group, named for its source: the counter's values come
// from the group's block, and the group syncs the folder.
QString placeGroupedProtectedFile(AppContext& context, AtomicFile& output, const QString& sourcePath,
    const QString& extension, CounterBlock& block);

} // namespace orvin
