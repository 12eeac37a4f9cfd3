#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orvin {

class ProgramFolders;

// What the content description dialog saves about a file.
struct Description {
    QString originalFileName;
    QString fileName;
    QString diskLabel;
    QString content;
    QString keyFile;
    QString fileType;
    QString dataType;
};

// The fixed "Data Type" choices.
QStringList dataTypes();

// The file types listed in filetypes.dat (commas or line ends between them, quotes removed),
// in file order; empty when the file is missing.
QStringList readFileTypes(const QString& path);

// The ten-line block appended to the memo-log, each line ended by CR LF.
QString descriptionBlock(const Description& description, const QDateTime& when);

// Appends the block to memolog.txt; false when it could not be written.
bool saveDescription(const ProgramFolders& folders, const Description& description, const QDateTime& when);

// Replaces everything from the first "." of the name by "." + type; a name without "." stays.
QString withFileType(const QString& originalFileName, const QString& type);

// The text with its first character in capitals.
QString capitalizedFirst(const QString& text);

} // namespace orvin
