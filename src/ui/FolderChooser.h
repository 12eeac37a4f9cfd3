#pragma once

#include <QDialog>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace orvin::ui {

class RefreshingComboBox;

// frmFolders: picks one folder with a drive list, a folder list and a path box. The folder
// list follows the drive; choosing a folder puts its path, fully selected, in the path box,
// which may also be typed into. The result is carried as a tag: "ok" or "kt" (cancelled).
class FolderChooser final : public QDialog {
    Q_OBJECT

public:
    static inline const QString kOk = QStringLiteral("ok");
    static inline const QString kCancelled = QStringLiteral("kt");

    // `label` reads above the path box; `folder` is selected at the start when it exists,
    // otherwise the path box starts empty.
    FolderChooser(
        const QString& caption, const QString& label, const QString& folder, QWidget* parent = nullptr);

    // The folder the path box names: the one chosen in the lists while the box shows it,
    // otherwise the text, a name that is not UTF-8 pasted as another program shows it (with
    // U+FFFD) taken as the folder it stands for.
    QString folder() const;
    const QString& resultTag() const { return resultTag_; }
    // Shows a folder as choosing it in the lists does.
    void selectFolder(const QString& folder);

private:
    void changeDrive(int index);
    void folderChosen();
    void showChosen(const QString& folder);
    void confirm();

    RefreshingComboBox* drives_ = nullptr;
    QFileSystemModel* model_ = nullptr;
    QTreeView* folders_ = nullptr;
    QLineEdit* path_ = nullptr;
    // The folder chosen in the lists: the box shows its name with the bytes that are not
    // UTF-8 as "\xNN", which no folder is called.
    QString chosen_;
    QString resultTag_ = kCancelled;
};

} // namespace orvin::ui
