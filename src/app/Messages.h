#pragma once

#include <QString>

// The program's fixed texts, character for character.
namespace orvin::text {

inline QString welcome(const QString& appTitle)
{
    return QStringLiteral("Welcome to ") + appTitle + QStringLiteral(". Have a pleasant drive");
}

inline const QString kAlertOn = QStringLiteral("I will print an alert when I'm finished a task");
inline const QString kAlertOff = QStringLiteral("I will not print an alert when I'm finished a task");
inline const QString kClockOn = QStringLiteral("Clock it set to ON");
inline const QString kClockOff = QStringLiteral("Clock it set to OFF");
inline const QString kStartupError = QStringLiteral("Startup Error in line: ");

} // namespace orvin::text

namespace orvin::text {

// Memo-log
inline const QString kMemoLogAutomaticOn = QStringLiteral("WARNING Automatic Memo-log storage is ON");
inline const QString kMemoLogNotWritten = QStringLiteral("Could not write the Memo-log: ");
inline const QString kProtectedRecordFile
    = QStringLiteral("There is a protected Record file on your system. You must deprotect it before this "
                     "option can be enabled");
inline const QString kNoMemoLog = QStringLiteral("No Memo-log file was found");
inline const QString kMemoLogRemoved = QStringLiteral("Memo-log file removed");
inline const QString kNotDeleted = QStringLiteral("Could not delete ");
inline const QString kEnterFilePasswordFirst = QStringLiteral("Please enter the file's password first");

} // namespace orvin::text
