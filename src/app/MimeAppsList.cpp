/*
 * Edits the Removed Associations group of a mimeapps.list text as plain lines. One scan finds the
 * first such group, where it ends, and the first line in it whose key is the MIME type. That
 * line's semicolon list then gains or loses the desktop id, and the line is rewritten, dropped,
 * inserted at the group's end or placed under a newly appended group. setRemovedAssociation reads
 * the file, runs this edit and writes the result atomically only when it differs.
 */
#include "app/MimeAppsList.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace orvin {
namespace {

const QByteArray kRemovedGroup = QByteArrayLiteral("[Removed Associations]");

bool isGroupHeader(const QByteArray& line)
{
    return line.trimmed().startsWith('[');
}

// The key of a "key=value" line (blanks around "=" allowed), or empty.
QByteArray keyOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

QList<QByteArray> listOf(const QByteArray& line)
{
    QList<QByteArray> ids;
    // Empty items, such as the one after the trailing ";", are dropped, so "a.desktop;;b.desktop;"
    // gives [a.desktop, b.desktop].
    for (const QByteArray& id : line.mid(line.indexOf('=') + 1).split(';')) {
        if (!id.trimmed().isEmpty())
            ids << id.trimmed();
    }
    return ids;
}

QByteArray lineOf(const QByteArray& key, const QList<QByteArray>& ids)
{
    // Ids [a.desktop, b.desktop] under key text/plain give "text/plain=a.desktop;b.desktop;", with
    // a ";" after the last id too.
    return key + '=' + ids.join(';') + ';';
}

} // namespace

QByteArray withRemovedAssociation(
    const QByteArray& text, const QString& mimeType, const QString& desktopId, bool removed)
{
    const QByteArray key = mimeType.toUtf8();
    const QByteArray id = desktopId.toUtf8();
    QList<QByteArray> lines = text.isEmpty() ? QList<QByteArray>() : text.split('\n');
    // Splitting "x\n" gives ["x", ""]; dropping the empty tail lets the final join add back
    // exactly one newline.
    if (text.endsWith('\n'))
        lines.removeLast();

    qsizetype group = -1; // the group's header line
    qsizetype groupEnd = lines.size(); // the line after its last line
    qsizetype entry = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isGroupHeader(lines.at(i))) {
            // Only the first Removed Associations group counts: its end is the first header after
            // it, and headers after that change nothing.
            if (group >= 0 && groupEnd == lines.size())
                groupEnd = i;
            if (lines.at(i).trimmed() == kRemovedGroup && group < 0)
                group = i;
        } else if (group >= 0 && groupEnd == lines.size() && entry < 0 && keyOf(lines.at(i)) == key) {
            entry = i;
        }
    }

    QList<QByteArray> ids = entry >= 0 ? listOf(lines.at(entry)) : QList<QByteArray>();
    // When nothing changes, the input comes back byte for byte, which lets setRemovedAssociation
    // skip the write.
    if (ids.contains(id) == removed)
        return text;
    if (removed)
        ids << id;
    else
        ids.removeAll(id);

    // A key whose list becomes empty loses its whole line rather than keeping "key=;".
    if (entry >= 0 && ids.isEmpty()) {
        lines.removeAt(entry);
    } else if (entry >= 0) {
        lines[entry] = lineOf(key, ids);
    } else if (group >= 0) {
        // After the group's last line that is not blank, so that a blank line before the next
        // group stays where it was.
        qsizetype at = groupEnd;
        while (at > group + 1 && lines.at(at - 1).trimmed().isEmpty())
            --at;
        lines.insert(at, lineOf(key, ids));
    } else {
        // A blank line goes between the last group and the new one unless the text already ends
        // with a blank line.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QByteArray();
        lines << kRemovedGroup << lineOf(key, ids);
    }
    return lines.join('\n') + '\n';
}

bool setRemovedAssociation(
    const QString& path, const QString& mimeType, const QString& desktopId, bool removed)
{
    QByteArray text;
    // A list kept elsewhere and linked into place (a dotfiles folder) is changed where it is.
    const QString linked = QFileInfo(path).canonicalFilePath();
    const QString target = linked.isEmpty() ? path : linked;
    QFile file(target);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        text = file.readAll();
        file.close();
    } else if (!removed) {
        // A missing file has no entry to take away, so there is nothing to do.
        return true;
    }
    const QByteArray changed = withRemovedAssociation(text, mimeType, desktopId, removed);
    if (changed == text)
        return true;
    // The parent folder is made first, so a list can be written into a config folder that does not
    // exist yet.
    return QDir().mkpath(QFileInfo(target).absolutePath()) && saveFileAtomically(target, changed);
}

} // namespace orvin
