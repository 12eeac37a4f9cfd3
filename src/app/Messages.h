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
