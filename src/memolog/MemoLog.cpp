/*
 * Grows the plain memo-log and tests what it holds. buildRecord builds a record for each stored
 * file, and recordWanted filters it. A record is then written alone by appendRecord, or gathered
 * in a RecordGroup and written in one append. Every write goes through appendToMemoLog, which
 * heads a new file with the header, and nothing is appended while memolog.pdb is non-empty.
 */
#include "memolog/MemoLog.h"

#include "app/AppIdentity.h"
#include "app/Messages.h"
#include "app/PrintableText.h"
#include "app/ProgramFolders.h"
#include "app/StatusPanel.h"
#include "platform/AppendFile.h"
#include "platform/FileSystem.h"
#include "platform/TextEncoding.h"

namespace orvin {
namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kLevelLine = QStringLiteral("SQ Level: ");

qint64 sizeOf(const QString& path)
{
    const auto status = platform::statusOf(path);
    // A missing path, or one that is not a regular file, counts as size 0, which the probe reads
    // as absent.
    return status && status->isFile() ? status->size : 0;
}

} // namespace

QString memoLogPath(const ProgramFolders& folders, const QString& extension)
{
    return folders.path(QStringLiteral("/memolog.") + extension);
}

QString memoLogHeader()
{
    return QStringLiteral("-- ") + identity::kAppTitle + QStringLiteral(" --");
}

MemoLogProbe probeMemoLog(const ProgramFolders& folders, const QString& extension)
{
    // Both fields test for a non-empty file; they differ only in which extension the first one
    // checks.
    return {sizeOf(memoLogPath(folders, extension)) != 0,
        sizeOf(memoLogPath(folders, QStringLiteral("txt"))) > 0};
}

QString buildRecord(const RecordSource& source, const QString& storedPath)
{
    return QStringList{
        QStringLiteral(" ----- New Record Begin "),
        QStringLiteral("Source path: ") + printableText(source.workFolder),
        QStringLiteral("Filename: ") + printableText(source.workFilePath.mid(source.workFolder.size())),
        QStringLiteral("Stored at: ") + printableText(storedPath),
        kLevelLine + source.securityLevel,
        QStringLiteral(" ----- End of Record "),
    }
        .join(kLineEnd);
}

bool holdsStrongRecord(const QByteArray& text)
{
    // Encoded the same way appendToMemoLog writes, so the bytes match what the file stores.
    const QByteArray line = platform::textFileBytes(kLevelLine + text::kStrongLevel + kLineEnd);
    for (qsizetype at = text.indexOf(line); at >= 0; at = text.indexOf(line, at + 1)) {
        // A match counts only at the start of the text or right after a line feed, so the same
        // text inside a longer line is skipped. The search resumes one byte further on.
        if (at == 0 || text.at(at - 1) == '\n')
            return true;
    }
    return false;
}

bool appendToMemoLog(const ProgramFolders& folders, const QString& text, QString* error)
{
    // The header is what tells a right password from a wrong one when the memo-log is
    // restored, so whoever starts the file writes it.
    const QString header
        = probeMemoLog(folders, QStringLiteral("txt")).plain ? QString() : memoLogHeader() + kLineEnd;
    return appendToFile(
        memoLogPath(folders, QStringLiteral("txt")), platform::textFileBytes(header + text), error);
}

namespace {

bool recordWanted(const AppendConditions& conditions)
{
    // A record is wanted only with Automatic on, and then either in restore mode or for a file
    // that was not already protected.
    return conditions.automatic && (conditions.restoreMode || !conditions.isProtectedFile);
}

// The records go to the plain memo-log only: nothing is appended while a protected one exists.
bool appendRecordText(
    const ProgramFolders& folders, StatusPanel& status, const QString& records, qsizetype count)
{
    if (probeMemoLog(folders, QStringLiteral("pdb")).first)
        return false;
    QString error;
    if (!appendToMemoLog(folders, records, &error)) {
        status.appendStatus(text::kMemoLogNotWritten + error);
        return false;
    }
    for (qsizetype i = 0; i < count; ++i)
        status.appendStatus(text::kMemoLogAutomaticOn);
    return true;
}

} // namespace

bool appendRecord(const ProgramFolders& folders, StatusPanel& status, const AppendConditions& conditions,
    const RecordSource& source, const QString& storedPath)
{
    return recordWanted(conditions)
        && appendRecordText(folders, status, buildRecord(source, storedPath) + kLineEnd, 1);
}

void RecordGroup::add(
    const AppendConditions& conditions, const RecordSource& source, const QString& storedPath)
{
    if (recordWanted(conditions))
        records_ << buildRecord(source, storedPath) + kLineEnd;
}

void RecordGroup::append(const ProgramFolders& folders, StatusPanel& status)
{
    if (!records_.isEmpty())
        appendRecordText(folders, status, records_.join(QString()), records_.size());
    // Cleared whether the append was made, refused or failed, so records never carry into the next
    // group.
    records_.clear();
}

} // namespace orvin
