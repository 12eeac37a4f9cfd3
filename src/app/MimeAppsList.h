#pragma once

#include <QByteArray>
#include <QString>

namespace orvin {

// The person's choices of which program opens which file type, kept by the freedesktop desktop
// in $XDG_CONFIG_HOME/mimeapps.list. Only the "Removed Associations" group is touched here: a
// program listed there for a type is no longer offered for it, whatever its desktop entry says.

// text with desktopId added to (removed) or taken from (!removed) the programs removed from
// mimeType; every other line is kept as it was.
QByteArray withRemovedAssociation(
    const QByteArray& text, const QString& mimeType, const QString& desktopId, bool removed);

// The same on the file at path, written only when it changes (a missing file is made only to
// add an entry). False when it could not be read or written.
bool setRemovedAssociation(
    const QString& path, const QString& mimeType, const QString& desktopId, bool removed);

} // namespace orvin
