/*
 * Holds the engine's status lines, dialog texts and captions as shared constants, with two
 * builders for the question asked when a name is taken. The texts of this program's own checks
 * follow the engine's, and several of them end in ": " so that the caller can append a path or a
 * reason.
 */
#pragma once

#include <QString>

// The engine's fixed texts, character for character.
namespace orvin::text {

inline const QString kEncodingKey = QStringLiteral("Encoding Key");
inline const QString kLoadingKeyFile = QStringLiteral("Loading Key File");
inline const QString kTestingKey = QStringLiteral("Testing Key");
inline const QString kTextKeyPassed = QStringLiteral("Text Key test passed");
inline const QString kBinaryKeyPassed = QStringLiteral("Binary Key test passed");
inline const QString kLoadingKey = QStringLiteral("Loading Key");
inline const QString kUsingBinaryKey = QStringLiteral("Using Binary Key");

inline const QString kFileSavedAs = QStringLiteral("File Saved as: ");
// Ends with a space so that the added text follows directly.
inline const QString kFileExistsAdding = QStringLiteral("File exists. Adding ");
inline const QString kFinishThisFile = QStringLiteral("Finish this file and Abort the rest?");
inline const QString kFailedToOpen = QStringLiteral("Failed to open file");
inline const QString kEnterPassword = QStringLiteral("Please enter a password");

inline const QString kInvalidFileTitle = QStringLiteral("Invalid File");
inline const QString kWrongPassword = QStringLiteral("Wrong Password or Protection Level");
// Its "\r\n" puts the second sentence on a line of its own.
inline const QString kRestoreCanceled = QStringLiteral("Restore Canceled by User\r\nFile was not Saved");

inline const QString kNotValidFile = QStringLiteral("Not a valid file");
inline const QString kErrorTitle = QStringLiteral("Error");

inline const QString kSwitchedToHigh = QStringLiteral("Switched to High SL");
inline const QString kKeyFileNotFound = QStringLiteral("File not found !!");
inline const QString kKeyFileCaption = QStringLiteral("Orvin - Key File Selection");

inline QString fileExists(const QString& path)
{
    // The path is inserted as given, without quotes.
    return QStringLiteral("A file named ") + path + QStringLiteral(" already exists.");
}

inline QString replaceQuestion(const QString& path)
{
    // Example: "/a/b.txt" gives "A file named /a/b.txt already exists." and then, on a new line,
    // "Do you want to replace it?".
    return fileExists(path) + QStringLiteral("\r\nDo you want to replace it?");
}

// Texts of this program's own (the safety checks around the engine).
inline const QString kKeyTooShort = QStringLiteral("The key must be at least 3 bytes long");
inline const QString kKeyFileUnreadable = QStringLiteral("The key file cannot be read: ");
inline const QString kNoKeySalt = QStringLiteral("The key file levels need the High, Uigh or Vigh level");
inline const QString kWriteFailed = QStringLiteral("The file could not be saved: ");
inline const QString kReadFailed = QStringLiteral("The file could not be read: ");

} // namespace orvin::text
