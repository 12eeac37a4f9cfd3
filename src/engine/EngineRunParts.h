#pragma once

#include "engine/StreamTransform.h"

#include <QFile>

namespace orvin {

struct AppContext;
class AtomicFile;

// The names the levels stage under: a protect in the Data folder, a restore in "/temp".
inline const QString kProtectStaging = QStringLiteral("protect.part");
inline const QString kRestoreStaging = QStringLiteral("TMP");

// The pieces the levels' protect and restore share: the source file read for the stream,
// the report of a failed read, and the end of every run.
bool openSource(QFile& file, TransformStream& stream);
// The stream's bytes go to the output file, or to memory (`data`) with inDataOnly.
void setSink(TransformStream& stream, bool inDataOnly, AtomicFile& output, QByteArray& data);
// Why a read of the source failed; a file that ended early gives no system error of its own.
QString readFailure(const QFile& file);
void endRun(AppContext& context, QByteArray& key);

} // namespace orvin
