/*
 * Holds the program's message texts as inline QString constants, grouped in several blocks of the
 * orvin::text namespace, and small inline functions that join fixed pieces with caller values.
 * Because they are inline, each constant has one definition across every translation unit that
 * includes this header. Most multi-line texts break lines with CR LF. Several pieces carry leading
 * or trailing spaces because callers join them to other text.
 */
#pragma once

#include <QString>

// The program's fixed texts, character for character.
namespace orvin::text {

// welcome("Orvin") gives "Welcome to Orvin. Have a pleasant drive".
inline QString welcome(const QString& appTitle)
{
    return QStringLiteral("Welcome to ") + appTitle + QStringLiteral(". Have a pleasant drive");
}

inline const QString kAlertOn = QStringLiteral("I will print an alert when I'm finished a task");
// Each On text here pairs with an Off text of the same shape, so a toggle picks one of the two by
// its new state.
inline const QString kAlertOff = QStringLiteral("I will not print an alert when I'm finished a task");
inline const QString kClockOn = QStringLiteral("Clock it set to ON");
inline const QString kClockOff = QStringLiteral("Clock it set to OFF");
inline const QString kAutoShowOn = QStringLiteral("Auto Show set to ON");
inline const QString kAutoShowOff = QStringLiteral("Auto Show set to OFF");
inline const QString kContainerOn = QStringLiteral("Image Display set to Container");
inline const QString kContainerOff = QStringLiteral("Image Display set to open in New Window");
inline const QString kConfirmDeleteOn = QStringLiteral("Confirm Deletion set to ON");
inline const QString kConfirmDeleteOff = QStringLiteral("Confirm Deletion set to OFF");
// Ends in a colon and a space so the caller's text follows directly.
inline const QString kStartupError = QStringLiteral("Startup Error in line: ");

// Start-up and shutdown.
inline const QString kClosingSuffix = QStringLiteral(" is Closing. One moment please...");
// memologWarningTitle("Orvin") gives "Warning! - Orvin".
inline QString memologWarningTitle(const QString& appTitle)
{
    return QStringLiteral("Warning! - ") + appTitle;
}
// The body starts with two spaces before the title. It puts a CR LF and a run of spaces before the
// question, so the second line sits indented below the first.
inline QString memologWarning(const QString& appTitle)
{
    return QStringLiteral("  ") + appTitle
        + QStringLiteral(" has found an Unprotected Memo-log file on your system.   \r\n"
                         "                   Do you want to protect it before closing?");
}
inline const QString kEnterPasswordAndRetry = QStringLiteral("Please enter a password and try again");

// History.
inline const QString kRememberPathsOn
    = QStringLiteral("Remember Paths set to ON - Path History Saved to Disk ");
inline const QString kRememberPathsOff
    = QStringLiteral("Remember Paths set to OFF - Killed Path History from Disk");
// Logged by clearRecentFiles each time it empties the recent-file list.
inline const QString kRecentFilesReset = QStringLiteral("Local History Reset");
inline const QString kAddToBatchQuestion = QStringLiteral("Do you want to add this file to the Batch?");

// File browser and batch.
inline const QString kFileListUpdated = QStringLiteral("File List Updated");
inline const QString kSelectedAll = QStringLiteral("Selected All Files");
inline const QString kClearedSelections = QStringLiteral("Cleared Selections");
inline const QString kOpenFileSelected = QStringLiteral("Open file selected");
inline const QString kOpenFileTitle = QStringLiteral("Open File");
inline const QString kAlreadyInBatch = QStringLiteral("This file already was on the batch");
// Starts with a space, so it reads as a continuation of the text joined before it.
inline const QString kAddedToBatch = QStringLiteral(" Added to Batch");
inline const QString kRestoreEnabled = QStringLiteral("Restore Enabled");
inline const QString kRestoreDisabled = QStringLiteral("Restore Dissabled");

// Window commands.
inline const QString kLoadBackgroundTitle = QStringLiteral("Load background picture");
inline const QString kClosedAllImageWindows = QStringLiteral("Closed All Image Windows");

// Strong protection.
inline const QString kStrongLevel = QStringLiteral("Strong");
inline const QString kStrongOn = QStringLiteral("Strong protection set to ON");
inline const QString kStrongOff = QStringLiteral("Strong protection set to OFF");
// The two sentences sit on separate lines, split by CR LF.
inline const QString kStrongRefusesShareKey = QStringLiteral(
    "Strong protection cannot use the Internet Share Format key: every copy of the program knows it.\r\n"
    "Switch the share format off, or strong protection off.");
// Ends in ": " so the text joined after it, such as a path, follows directly; kStrongTooCostly
// below ends the same way.
inline const QString kStrongKeyFileTooShort
    = QStringLiteral("A key file for strong protection must hold at least 32 bytes: ");
inline const QString kKeyLengthNotForStrong
    = QStringLiteral("Strong protection takes the whole key file: the key length does not apply to it");
inline const QString kStrongTooCostly = QStringLiteral(
    "The file asks for more memory or work to derive its key than this program gives (256 MiB, four times "
    "its own cost), so it was not opened: ");
inline const QString kStrongOutOfMemory
    = QStringLiteral("There was not enough free memory to derive the strong key for ");
inline const QString kChangedWhileRead = QStringLiteral("the file changed while it was read");
// extensionNotKept("a.html", "html", "htm") gives "Its extension .html comes back as .htm: …"
// followed by the explanation and the path a.html last.
inline QString extensionNotKept(const QString& path, const QString& extension, const QString& restored)
{
    return QStringLiteral("Its extension .") + extension + QStringLiteral(" comes back as .") + restored
        + QStringLiteral(": the levels keep three Western European characters of it (Strong Protection keeps "
                         "the whole name): ")
        + path;
}
inline const QString kPasswordBeyondLevels = QStringLiteral(
    "The security levels keep one byte of each character of a password, and this password holds "
    "characters they cannot keep apart: other passwords would open what it protects.\r\n"
    "Use Strong Protection, which keeps every character, or a password of Western European letters, "
    "digits and signs.");
// damagedStrongFile("a.meo") gives "Not restored, its strong protection header is damaged (nothing
// was written): a.meo".
inline QString damagedStrongFile(const QString& path)
{
    return QStringLiteral("Not restored, its strong protection header is damaged (nothing was written): ")
        + path;
}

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
// Also the start of notDeleted further down, so changing this text changes both messages.
inline const QString kNotDeleted = QStringLiteral("Could not delete ");
inline const QString kNoMemoLogFile = QStringLiteral("The requested Memo-log file does not exists");
inline const QString kBadPasswordTitle = QStringLiteral("Bad Password");
inline const QString kMemoLogBadPassword
    = QStringLiteral("Password doesn't match with the Memo-log password.  Memo-log will not be updated.");
inline const QString kUnprotectedMemoLogDeleted = QStringLiteral("Unprotected Memo-log file deleted");
inline const QString kProtectedMemoLogDeleted = QStringLiteral("Protected Memo-log file deleted");
inline const QString kMemoLogWorkCompleted = QStringLiteral("Work on Memo-log completed");
inline const QString kBothMemoLogs = QStringLiteral(
    "A Protected and an Unprotected Memo-log file were both found; remove one of them with Protect Memo-log");

// Builds four lines joined by CR LF. pdbDate goes into the first and txtDate into the second, and
// the last line says what Yes, No and Cancel do.
inline QString bothMemoLogsQuestion(const QString& pdbDate, const QString& txtDate)
{
    return QStringLiteral("A Protected Memo-log file dated: ") + pdbDate + QStringLiteral(" was found\r\n")
        + QStringLiteral("and an Unprotected with date: ") + txtDate
        + QStringLiteral(" was also found on this folder\r\n")
        + QStringLiteral(
            "The requested operation can not be completed untill the invalid file is removed\r\n")
        + QStringLiteral(
            "Click Yes to remove the Unprotected file. Click No to remove the Protected file or click "
            "Cancel to abort this operation");
}

inline const QString kEnterFilePasswordFirst = QStringLiteral("Please enter the file's password first");

} // namespace orvin::text

// Engine
namespace orvin::text {

inline const QString kEncodingKey = QStringLiteral("Encoding Key");
inline const QString kLoadingKeyFile = QStringLiteral("Loading Key File");
inline const QString kTestingKey = QStringLiteral("Testing Key");
inline const QString kTextKeyPassed = QStringLiteral("Text Key test passed");
inline const QString kBinaryKeyPassed = QStringLiteral("Binary Key test passed");
inline const QString kLoadingKey = QStringLiteral("Loading Key");
inline const QString kUsingBinaryKey = QStringLiteral("Using Binary Key");

// kFileSavedAs and kFileExistsAdding end in a colon-space or a space so the caller's text follows.
inline const QString kFileSavedAs = QStringLiteral("File Saved as: ");
inline const QString kFileExistsAdding = QStringLiteral("File exists. Adding ");
inline const QString kFinishThisFile = QStringLiteral("Finish this file and Abort the rest?");
inline const QString kFailedToOpen = QStringLiteral("Failed to open file");
inline const QString kEnterPassword = QStringLiteral("Please enter a password");

inline const QString kInvalidFileTitle = QStringLiteral("Invalid File");
inline const QString kWrongPassword = QStringLiteral("Wrong Password or Protection Level");
// Two lines, split by CR LF.
inline const QString kRestoreCanceled = QStringLiteral("Restore Canceled by User\r\nFile was not Saved");

inline const QString kErrorTitle = QStringLiteral("Error");

inline const QString kSwitchedToHigh = QStringLiteral("Switched to High SL");
inline const QString kKeyFileNotFound = QStringLiteral("File not found !!");
inline const QString kKeyFileCaption = QStringLiteral("Orvin - Key File Selection");

// fileExists("a.txt") gives "A file named a.txt already exists.".
inline QString fileExists(const QString& path)
{
    return QStringLiteral("A file named ") + path + QStringLiteral(" already exists.");
}

// Reuses fileExists and puts the question on a second line: "A file named a.txt already
// exists.\r\nDo you want to replace it?".
inline QString replaceQuestion(const QString& path)
{
    return fileExists(path) + QStringLiteral("\r\nDo you want to replace it?");
}

// Texts of this program's own (the safety checks around the engine).
inline const QString kKeyTooShort = QStringLiteral("The key must be at least 3 bytes long");
inline const QString kKeyFileUnreadable = QStringLiteral("The key file cannot be read: ");
inline const QString kNoKeySalt = QStringLiteral("The key file levels need the High, Uigh or Vigh level");
inline const QString kWriteFailed = QStringLiteral("The file could not be saved: ");
// kWriteFailed and kReadFailed end in ": " for a name joined after them.
inline const QString kReadFailed = QStringLiteral("The file could not be read: ");

} // namespace orvin::text

// Batch run and "Sav&e As.."
namespace orvin::text {

inline const QString kViewQuestion = QStringLiteral("Would you like to view the unprotected file?");
inline const QString kProcessing = QStringLiteral("Processing: ");
inline const QString kSeparatorLine = QStringLiteral("-------------------");
inline const QString kAbortedByUser = QStringLiteral("Aborted by user");
inline const QString kBatchDone = QStringLiteral("----- Done -----");
inline const QString kTextTypeQuestion = QStringLiteral("Is this a text type data file?");
inline const QString kHighLevelQuestion
    = QStringLiteral("This type of data must be encripted with High Security Level \r\n"
                     "- Click Yes to Automatically Switch to High Security Level -");
inline const QString kFileNotSaved = QStringLiteral("File not saved");
// Ends in a space so a caller's text can follow.
inline const QString kFileSaved = QStringLiteral("File Saved ");

// selectedHeader(3) gives "Selected: 3 file(s)"; the count is printed as it is, so a count of 1
// still reads "file(s)".
inline QString selectedHeader(qsizetype count)
{
    return QStringLiteral("Selected: ") + QString::number(count) + QStringLiteral(" file(s)");
}

inline QString dataFileQuestion(const QString& name)
{
    return QStringLiteral("Is this a ") + name + QStringLiteral(" data file?");
}

// counterLine(5, "2", 3) gives " Selected files: 5  Done: 2 To Go: 3", with two spaces before Done
// and one before To Go; done arrives as text, the other two as numbers.
inline QString counterLine(qsizetype initial, const QString& done, qsizetype toGo)
{
    return QStringLiteral(" Selected files: ") + QString::number(initial) + QStringLiteral("  Done: ") + done
        + QStringLiteral(" To Go: ") + QString::number(toGo);
}

// processedIn("a.txt", "1.5", "High") gives "a.txt Processed in: 1.5sec. SL: High", with no space
// between the time and "sec.".
inline QString processedIn(const QString& path, const QString& elapsed, const QString& level)
{
    return path + QStringLiteral(" Processed in: ") + elapsed + QStringLiteral("sec. SL: ") + level;
}

// The elapsed time comes first: doneAlert("1.5", "a.txt") gives "Done in: 1.5" and, on a second
// line, "File: a.txt has been saved to default folder".
inline QString doneAlert(const QString& elapsed, const QString& path)
{
    return QStringLiteral("Done in: ") + elapsed + QStringLiteral("\r\nFile: ") + path
        + QStringLiteral(" has been saved to default folder");
}

// Texts of this program's own.
inline QString sourceKept(const QString& path)
{
    return QStringLiteral("Not deleted, its output was not saved: ") + path;
}
// Like sourceKept above and the two below, the reason comes first and the path last, after ": ".
inline QString notDeletedUnverified(const QString& path)
{
    return QStringLiteral("Not deleted, it could not be checked for changes while it was read: ") + path;
}
inline QString notDeletedChanged(const QString& path)
{
    return QStringLiteral("Not deleted, it changed after it was read: ") + path;
}
inline QString notDeletedOpenForWriting(const QString& path)
{
    return QStringLiteral("Not deleted, a program still has it open for writing: ") + path;
}

// Safety: failures named by their real cause, and refused input.
inline const QString kDateNotKept
    = QStringLiteral("its modification date, part of its key, could not be kept; the file was removed");
inline const QString kEndedEarly
    = QStringLiteral("the file ended before its expected length; it changed while being read");
inline const QString kNotRegularKeyFile = QStringLiteral("The key file is not a regular file: ");
inline const QString kMemoLogLeftOpen
    = QStringLiteral("The memo-log was left unprotected by an interrupted run; it will be protected again at "
                     "the end of this run.");
inline const QString kStoppedBySignal = QStringLiteral("Stopped by a signal; nothing half-written was left.");
inline const QString kExtensionNotRestorable
    = QStringLiteral("Not protected: its extension could not be restored from the protected file: ");
// folderNotMade("/d", "no space") gives "The folder could not be made: /d (no space)".
inline QString folderNotMade(const QString& folder, const QString& reason)
{
    return QStringLiteral("The folder could not be made: ") + folder + QStringLiteral(" (") + reason + u')';
}
// Names where the unreadable settings were kept, while storeUnreadable below names only the path
// that was read.
inline QString storeSetAside(const QString& keptAs)
{
    return QStringLiteral("The settings could not be read and were kept as ") + keptAs
        + QStringLiteral("; the default settings are used.");
}
// storeUnreadable("s.ini") gives "The settings could not be read: s.ini; the default settings are
// used.".
inline QString storeUnreadable(const QString& path)
{
    return QStringLiteral("The settings could not be read: ") + path
        + QStringLiteral("; the default settings are used.");
}
// The reason sits in parentheses between the path and the closing sentence.
inline QString settingsFileUnreadable(const QString& path, const QString& reason)
{
    return QStringLiteral("The settings file could not be read: ") + path + QStringLiteral(" (") + reason
        + QStringLiteral("); the stored preferences were not loaded.");
}
// settingFallback("Ext", "a/b", "meo") gives "The setting Ext (\"a/b\") cannot be used in a file
// name; using \"meo\"": the value and the fallback are quoted, the name is not.
inline QString settingFallback(const QString& name, const QString& value, const QString& fallback)
{
    return QStringLiteral("The setting ") + name + QStringLiteral(" (\"") + value
        + QStringLiteral("\") cannot be used in a file name; using \"") + fallback + QStringLiteral("\"");
}

// Exactness and run safety.
inline const QString kMemoLogWithoutHeader
    = QStringLiteral("The Memo-log does not begin with its header line \"-- Orvin Plus --\", so no password "
                     "could open it again once protected. It was left unprotected.");
inline const QString kNoInstallationIdentity
    = QStringLiteral("The installation identity of this computer could not be read, and the Uigh level "
                     "needs it. Choose the High or Vigh level.");
inline const QString kKeyFileDateUnreadable = QStringLiteral("The date of the key file could not be read: ");
inline const QString kKeyLengthNeeded = QStringLiteral(
    "Type into the \"Key Length\" box how many bytes of the key file make the key (at least 3).");
// An empty batchPlace leaves out the parentheses. ("a.meo", "") gives "Save the restored a.meo",
// while ("a.meo", "2 of 5") gives "Save the restored a.meo (2 of 5)".
inline QString restoredSaveTitle(const QString& protectedName, const QString& batchPlace)
{
    return QStringLiteral("Save the restored ") + protectedName
        + (batchPlace.isEmpty() ? QString() : QStringLiteral(" (") + batchPlace + QLatin1Char(')'));
}
inline QString notRestored(const QString& path)
{
    return QStringLiteral("Not restored: ") + path;
}

// closesAfterFile("Orvin") gives "Orvin closes when the file in work is done".
inline QString closesAfterFile(const QString& appTitle)
{
    return appTitle + QStringLiteral(" closes when the file in work is done");
}

} // namespace orvin::text

// File operations and the share-format run
namespace orvin::text {

// Starts with a space so it follows a name directly; kCopiedToUData and kMovedToUData do the same.
inline const QString kNotMoved = QStringLiteral(" not moved");
inline const QString kCopiedToUData = QStringLiteral(" Copied to UData folder");
inline const QString kMovedToUData = QStringLiteral(" Moved to UData folder");
// Padded with a space on each side, unlike kBatchDone.
inline const QString kFileOperationsDone = QStringLiteral(" ----- Done ----- ");
inline const QString kConfirmationTitle = QStringLiteral("Confirmation request");
inline const QString kPropertiesTitle = QStringLiteral("Orvin - File Properties");
inline const QString kKeyFileOff = QStringLiteral("Key File set to OFF");
inline const QString kRestoreOff = QStringLiteral("Restore function set to OFF");
inline const QString kBuffersCleared = QStringLiteral("Buffers Cleared");

// copying(4) gives "Copying 4 files"; here and in moving below the noun stays plural for any
// count.
inline QString copying(qsizetype count)
{
    return QStringLiteral("Copying ") + QString::number(count) + QStringLiteral(" files");
}

inline QString moving(qsizetype count)
{
    return QStringLiteral("Moving ") + QString::number(count) + QStringLiteral(" files");
}

// deleteQuestion("a.txt") gives "Delete a.txt ?", with a space before the question mark.
inline QString deleteQuestion(const QString& path)
{
    return QStringLiteral("Delete ") + path + QStringLiteral(" ?");
}

// deleted("a.txt") gives "' a.txt Deleted '", the path and word set inside single quotes with a
// space inside each quote.
inline QString deleted(const QString& path)
{
    return QStringLiteral("' ") + path + QStringLiteral(" Deleted '");
}

// The path is followed by three spaces and a blank line, then Created and Size on their own lines;
// the size is printed as a plain decimal count followed by " bytes".
inline QString properties(const QString& path, const QString& created, qint64 size)
{
    return QStringLiteral("Path:         ") + path + QStringLiteral("   \r\n\r\nCreated:   ") + created
        + QStringLiteral("\r\nSize:         ") + QString::number(size) + QStringLiteral(" bytes");
}

// Texts of this program's own: a file operation that failed names the file and the reason.
inline QString notCopied(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not copy ") + path + QStringLiteral(": ") + reason;
}

inline QString notMoved(const QString& path, const QString& reason)
{
    return QStringLiteral("Could not move ") + path + QStringLiteral(": ") + reason;
}

// Builds on kNotDeleted: notDeleted("a.txt", "in use") gives "Could not delete a.txt: in use".
inline QString notDeleted(const QString& path, const QString& reason)
{
    return kNotDeleted + path + QStringLiteral(": ") + reason;
}

// alreadyInUData("a.txt") gives "a.txt is already in the UData folder".
inline QString alreadyInUData(const QString& path)
{
    return path + QStringLiteral(" is already in the UData folder");
}

// --- Viewers: picture and document windows, "&View", container mode ----------------------
inline const QString kLoadingPicture = QStringLiteral("Loading the picture\u2026");
inline const QString kOpenOutside = QStringLiteral("Open with the Desktop's Application");

// pictureUnreadable("too large") gives "This picture cannot be shown: too large".
inline QString pictureUnreadable(const QString& reason)
{
    return QStringLiteral("This picture cannot be shown: ") + reason;
}

// Qt shows every byte of a name that is not UTF-8 as the same sign, so two names can look alike.
inline QString ambiguousName(const QString& shownPath)
{
    return QStringLiteral("More than one name shows as ") + shownPath
        + QStringLiteral(": rename them apart to choose one");
}

// documentUnreadable("a.doc", "too big") gives "Cannot read a.doc: too big".
inline QString documentUnreadable(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + reason;
}

// Unlike most multi-line texts here, the break before the path is a bare LF.
inline QString documentNotShown(const QString& path)
{
    return QStringLiteral("Orvin cannot show this kind of file:\n") + path;
}

// Both amounts arrive as formatted text: shownPart("1 MB", "5 MB") gives "Showing the first 1 MB
// of 5 MB.".
inline QString shownPart(const QString& shown, const QString& total)
{
    return QStringLiteral("Showing the first ") + shown + QStringLiteral(" of ") + total
        + QStringLiteral(".");
}

inline QString plainCopyKept(const QString& path)
{
    return QStringLiteral("A plain copy of the shown file stays in temp until Save As or the next run: ")
        + path;
}

inline QString desktopOpenFailed(const QString& path)
{
    return QStringLiteral("The desktop could not open ") + path;
}

} // namespace orvin::text

// File search
namespace orvin::text {

inline const QString kSearchTitle = QStringLiteral("Find Files - Orvin");
// kSearchReady, kZsplitReady and kMonitorReady hold the same text as separate constants, so each
// can be changed alone.
inline const QString kSearchReady = QStringLiteral("Ready");
inline const QString kClearListQuestion = QStringLiteral("Do you want to clear the list?");

// searchDone(3) gives "Done. Found: 3 matches.".
inline QString searchDone(qsizetype count)
{
    return QStringLiteral("Done. Found: ") + QString::number(count) + QStringLiteral(" matches.");
}

} // namespace orvin::text

// Zsplit
namespace orvin::text {

inline const QString kZsplitCaption = QStringLiteral("Z Split");
inline const QString kZsplitReady = QStringLiteral("Ready");
inline const QString kZsplitDone = QStringLiteral("Done");
inline const QString kInvalidFileAborted = QStringLiteral("Invalid File. Process Aborted");
inline const QString kDataFileLoaded = QStringLiteral("Data file loaded");
inline const QString kDoneProcessingZsplit = QStringLiteral("Done processing Zsplit");
inline const QString kSourceFileLoaded = QStringLiteral("Source file loaded");
inline const QString kFinishedRebuilding = QStringLiteral("Finished rebuilding data file");
inline const QString kSrcFileNameTitle = QStringLiteral("Enter a Filename for the src file");
inline const QString kFinishedFileNameTitle = QStringLiteral("Enter a filename for the finished file");
inline const QString kAbortOperation = QStringLiteral("Do you want to abort this operation?");
inline const QString kZsplitNoFile
    = QStringLiteral("No file chosen. Open a file to split, or a source piece (.src) to rebuild.");

// zsplitNeedsExtension("report") gives a text that starts "\"report\" has no extension." and goes
// on to the two example names.
inline QString zsplitNeedsExtension(const QString& fileName)
{
    return QStringLiteral("\"") + fileName
        + QStringLiteral("\" has no extension. Zsplit takes a file whose name has one, such as "
                         "report.doc to split or report.src to rebuild.");
}

// piecesSavedAs("a.src", "a.chl") gives "File saved as: a.src  and a.chl", with two spaces before
// "and".
inline QString piecesSavedAs(const QString& sourcePiece, const QString& chainPiece)
{
    return QStringLiteral("File saved as: ") + sourcePiece + QStringLiteral("  and ") + chainPiece;
}

// extension: "CHL" or "SRC"
inline QString pieceMissing(const QString& extension)
{
    // pieceMissing("CHL") gives "'CHL' file is missing. Process Aborted".
    return u'\'' + extension + QStringLiteral("' file is missing. Process Aborted");
}

// Texts of this program's own.
inline const QString kChainPieceTooShort
    = QStringLiteral("The chain piece is too short to hold the marker: ");
inline const QString kMarkerNotFound = QStringLiteral("No marker was found in the chain piece: ");
inline const QString kPiecesDoNotFit
    = QStringLiteral("The source piece does not belong to the chain piece: ");

} // namespace orvin::text

// Folder monitor
namespace orvin::text {

// Differs from kEnterPassword only in its capital letters.
inline const QString kMonitorEnterPassword = QStringLiteral("Please Enter a Password");
inline const QString kNoPasswordFound = QStringLiteral("No Password Found");
inline const QString kSelectFolderCaption = QStringLiteral("Select a Folder");
inline const QString kFolderToMonitor = QStringLiteral("Folder to Monitor");
inline const QString kStartInFolderLabel = QStringLiteral("Start in Folder");
inline const QString kMonitorCaption = QStringLiteral("Folder Monitor");
inline const QString kMonitoring = QStringLiteral("Monitoring: ");
// kMonitorOpened and kMonitorProtecting start with two spaces, unlike kMonitorReady.
inline const QString kMonitorOpened = QStringLiteral("  Ready");
inline const QString kMonitorReady = QStringLiteral("Ready");
inline const QString kMonitorProtecting = QStringLiteral("  Protecting: ");
inline const QString kMonitorFailedToOpen = QStringLiteral("Failed to open file ");
inline const QString kMonitoringAborted = QStringLiteral("Folder Monitoring aborted by operator");

// filesToGo(4) gives "  4 files to go  ", with two spaces on each side.
inline QString filesToGo(qsizetype count)
{
    return QStringLiteral("  ") + QString::number(count) + QStringLiteral(" files to go  ");
}

// monitorDeleted("a.txt") gives "a.txt  Deleted", with two spaces.
inline QString monitorDeleted(const QString& path)
{
    return path + QStringLiteral("  Deleted");
}

// Texts of this program's own.
inline QString watchedFolderLost(const QString& folder)
{
    return QStringLiteral("The watched folder is gone or cannot be read: ") + folder;
}

inline QString ownFolderNotWatched(const QString& folder)
{
    return QStringLiteral("The program's own folders cannot be watched: ") + folder;
}

// changedWhileProtected and openedWhileProtected share one shape: the reason with a parenthetical
// note, then the path last.
inline QString changedWhileProtected(const QString& path)
{
    return QStringLiteral("Not deleted, it changed while it was protected (its protected copy was "
                          "discarded): ")
        + path;
}

inline QString openedWhileProtected(const QString& path)
{
    return QStringLiteral("Not deleted, another program opened it while it was protected (its protected "
                          "copy was discarded): ")
        + path;
}

inline QString waitingForWriter(const QString& path)
{
    return QStringLiteral("Left in place until the program writing it is seen to close it: ") + path;
}

inline QString keyFileInWatchedFolder(const QString& keyFile)
{
    return QStringLiteral("The key file is in the watched folder, where it would be protected and deleted: ")
        + keyFile;
}

} // namespace orvin::text

namespace orvin::text {

// Disguise window, options dialog and information box
inline const QString kNoteTitle = QStringLiteral("Notepad");
inline const QString kNoteCaption = QStringLiteral("hbox.txt - Notepad");
// noteChanged("/opt/orvin") gives "The text in /opt/orvin/hbox.txt file has changed", a blank
// line, then the save question. The folder is joined with a forward slash, so a folder ending in
// "/" gives a double slash.
inline QString noteChanged(const QString& programFolder)
{
    return QStringLiteral("The text in ") + programFolder
        + QStringLiteral("/hbox.txt file has changed\r\n\r\nDo you want to save the changes?");
}
// Uses the same "/hbox.txt" join as noteChanged, with the folder at the start of the text.
inline QString noteLocked(const QString& programFolder)
{
    return programFolder + QStringLiteral("/hbox.txt is locked and can not be changed");
}
inline const QString kNoPrinter = QStringLiteral("Printer can not be located");
inline const QString kNoFonts = QStringLiteral("There are no fonts in the system");
inline const QString kOptionsCaption = QStringLiteral("Orvin - Preferences");
inline const QString kInfoBoxCaption = QStringLiteral("Orvin - Info Box");
// After a successful save, saveStatusLog asks this question; it clears the log on Yes and logs
// kLogSaved on No.
inline const QString kLogSavedQuestion = QStringLiteral("Log Saved. Click Yes to clear log screen");
inline const QString kLogSaved = QStringLiteral("Log Saved");
// saveStatusLog follows this with the path and the error in parentheses.
inline const QString kLogNotSaved = QStringLiteral("The log could not be saved: ");
inline const QString kInformativeScreen
    = QStringLiteral("This is an informative screen. Settings can not be changed here");
// badNameSetting("extension", "it holds a slash") gives "The extension can not be used in a file
// name: it holds a slash".
inline QString badNameSetting(const QString& field, const QString& problem)
{
    return QStringLiteral("The ") + field + QStringLiteral(" can not be used in a file name: ") + problem;
}

} // namespace orvin::text
