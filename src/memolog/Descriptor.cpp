/*
 * Builds and saves what the content description dialog produces: the choice lists it offers, the
 * dated text block and the name helpers for its fields. saveDescription formats the block with
 * descriptionBlock and hands it to appendToMemoLog, which puts the header on a new log.
 */
#include "memolog/Descriptor.h"

#include "app/FieldReader.h"
#include "memolog/MemoLog.h"
#include "platform/FileSystem.h"

#include <QFile>

namespace orvin {

QStringList dataTypes()
{
    return {QStringLiteral("Audio"), QStringLiteral("Code"), QStringLiteral("Data"),
        QStringLiteral("Executable"), QStringLiteral("Image"), QStringLiteral("Picture"),
        QStringLiteral("Text"), QStringLiteral("Video"), QStringLiteral("Other!")};
}

QStringList readFileTypes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty list, just like a missing one.
    return platform::openFile(file, QIODevice::ReadOnly) ? readFields(file.readAll()) : QStringList();
}

QString descriptionBlock(const Description& d, const QDateTime& when)
{
    const QStringList lines = {
        QStringLiteral("[ ") + when.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(" - ")
            + when.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" ]"),
        QStringLiteral("Original Filename: ") + d.originalFileName,
        QStringLiteral("File Type: ") + d.fileType,
        QStringLiteral("Data Type: ") + d.dataType,
        QStringLiteral("Filename: ") + d.fileName,
        QStringLiteral("Content Description: ") + d.content,
        QStringLiteral("Disk Label: ") + d.diskLabel,
        QStringLiteral("Key File: ") + d.keyFile,
        QString(43, QLatin1Char('-')),
        QString(),
    };
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool saveDescription(const ProgramFolders& folders, const Description& description, const QDateTime& when)
{
    return appendToMemoLog(folders, descriptionBlock(description, when));
}

QString withFileType(const QString& originalFileName, const QString& type)
{
    const qsizetype dot = originalFileName.indexOf(QLatin1Char('.'));
    // Uses the first dot, so "a.tar.gz" with type "zip" becomes "a.zip".
    return dot < 0 ? originalFileName : originalFileName.left(dot) + QLatin1Char('.') + type;
}

QString capitalizedFirst(const QString& text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

} // namespace orvin
