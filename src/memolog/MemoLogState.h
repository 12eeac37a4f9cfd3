#pragma once

#include <QString>

namespace orvin {

inline const QString kProtectMemoLogCaption = QStringLiteral("&Protect Memo-log");
inline const QString kUnprotectMemoLogCaption = QStringLiteral("Unprotect Memo-log");
inline const QString kProtectMemoLogAgainCaption = QStringLiteral("Protect Memo-log");

// The "&Protect Memo-log" command's state: its tag (how the next run is made: "1"
// automatic, anything else interactive) and its caption.
struct MemoLogState {
    QString tag;
    QString caption = kProtectMemoLogCaption;
};

} // namespace orvin
