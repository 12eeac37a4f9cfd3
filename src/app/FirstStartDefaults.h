#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace orvin {

class KeyValueStore;

// The values written on the first start, in the order they are written.
QList<QPair<QString, QString>> firstStartDefaults(const QString& programFolder, const QString& startupFolder);

// Writes them, and `alsoWritten` with them, in one save.
void writeFirstStartDefaults(KeyValueStore& store, const QString& programFolder, const QString& startupFolder,
    const QList<QPair<QString, QString>>& alsoWritten = {});

} // namespace orvin
