#pragma once

#include <QChar>
#include <QString>

namespace orvin {

// C0 controls, DEL and C1 controls.
bool isControlCharacter(QChar ch);

// A text as it may be printed to a terminal or a log read by a person: every control
// character (C0, DEL, C1) becomes "\xNN", so a file name can neither move the cursor, set a
// window title nor fake a line of its own, and so does every byte of a file name that is not
// UTF-8 (platform/NativeName), which no terminal or window could show. The program's own texts
// end their lines with CR LF; such a pair stays a line break (printed as LF), any other CR or
// LF is escaped.
QString printableText(const QString& text);

} // namespace orvin
