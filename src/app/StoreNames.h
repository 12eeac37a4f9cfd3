#pragma once

#include <QString>

// Names of the values in the settings store, in one place.
namespace orvin::names {

#define ORVIN_STORE_NAME(id) inline const QString id = QStringLiteral(#id)
ORVIN_STORE_NAME(StartupFolder);
ORVIN_STORE_NAME(DisguiseMethod);
ORVIN_STORE_NAME(DisguiseTimer);
ORVIN_STORE_NAME(HistoryClean);
ORVIN_STORE_NAME(RememberPaths);
ORVIN_STORE_NAME(AutoShow);
ORVIN_STORE_NAME(ConfirmDelete);
ORVIN_STORE_NAME(DefaultExt);
ORVIN_STORE_NAME(DefaultLevel);
ORVIN_STORE_NAME(FileCount);
ORVIN_STORE_NAME(DefName);
ORVIN_STORE_NAME(PrsrvName);
ORVIN_STORE_NAME(PrsrvChars);
ORVIN_STORE_NAME(PrsrvSep);
ORVIN_STORE_NAME(DefaultBG);
ORVIN_STORE_NAME(InfoBoxPos);
ORVIN_STORE_NAME(RegIcon);
ORVIN_STORE_NAME(Shell);
ORVIN_STORE_NAME(RegContext);
ORVIN_STORE_NAME(HelpRead);
ORVIN_STORE_NAME(ProductVersion);
ORVIN_STORE_NAME(PreviousVersion);
ORVIN_STORE_NAME(SafeClose);
ORVIN_STORE_NAME(Clipboard);
ORVIN_STORE_NAME(SecurityZone);
ORVIN_STORE_NAME(StatusLogPath);
ORVIN_STORE_NAME(MaximInstances);
ORVIN_STORE_NAME(RunOnce);
ORVIN_STORE_NAME(BufferSize);
ORVIN_STORE_NAME(MonitorWatch);
ORVIN_STORE_NAME(IsfKey);
ORVIN_STORE_NAME(MemoLogOpen); // "1" while a run has the protected memo-log open
ORVIN_STORE_NAME(UnlockWord);
ORVIN_STORE_NAME(UsedExtensions); // every default extension the folder has used, "/" between them
#undef ORVIN_STORE_NAME

inline const QString memolog = QStringLiteral("memolog");

} // namespace orvin::names
