#pragma once

#include <QString>

namespace orvin {

inline const QString kProtectMemoLogCaption = QStringLiteral("&Protect Memo-log");
inline const QString kUnprotectMemoLogCaption = QStringLiteral("Unprotect Memo-log");
inline const QString kProtectMemoLogAgainCaption = QStringLiteral("Protect Memo-log");

// The command's tags: runs without questions (a batch run, "View Memo-log"), or asking.
inline const QString kAutomaticTag = QStringLiteral("1");
inline const QString kInteractiveTag = QStringLiteral("0");

// The "&Protect Memo-log" command's state: its tag (how the next run is made: "1"
// automatic, anything else interactive) and its caption.
struct MemoLogState {
    QString tag;
    QString caption = kProtectMemoLogCaption;
};

} // namespace orvin
