#pragma once

#include "platform/FileHold.h"
#include "platform/FileStamp.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <time.h>

namespace orvin {

class OutputGroup;

namespace strong {
class KeyCache;
}

// The work file: the one file the engine works on. Its bytes are streamed, never held whole.
struct WorkFileState {
    QString workFilePath;
    QString workFolder; // the folder shown in the browser
    QString workExt; // lower case, after the last "."
    bool isProtectedFile = false;
    qint64 workFileLength = 0; // 0: nothing loaded
    QString workDateStamp; // "mmddyyyy"
    std::optional<timespec> workModified; // given to the protected file
    std::optional<platform::FileStamp> workStamp; // the file as loaded: a run checks it is unchanged
};

// The engine's share of the program's state: the work file, the key material the main
// window holds, and the menu states the engine changes.
struct EngineState {
    WorkFileState work;

    QString password; // the password box
    QString levelLabel = QStringLiteral("High"); // the level label's caption
    QString keyFilePath;
    qint32 keyLength = 0;

    bool saveEnabled = false; // mnuSave: a view-mode result waits in "/temp/meo.swp"
    platform::FileHold viewFileHold; // keeps "/temp/meo.swp" this program's while it is there
    bool isfEnabled = false; // mnuISF may be switched on (an "aes" file was classified)
    QString saveFolder; // the save dialog prepared for a later "Save"
    QString savePattern;

    QStringList lastFilesProcessed; // the "Last File Processed" list
    qsizetype batchEntries = 0; // entries in the batch list; the stop question needs two
    QString batchPlace; // "2 of 5": the work file's place in a running batch, for dialog titles
    std::shared_ptr<strong::KeyCache> strongKeys; // the keys strong protection derived in this run
    // While a run of many files holds one, small outputs join it instead of being synced and
    // named one by one; the run commits it.
    OutputGroup* outputGroup = nullptr;
};

} // namespace orvin
