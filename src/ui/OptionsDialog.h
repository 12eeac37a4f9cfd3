#pragma once

#include "app/FileTypeRegistration.h"
#include "app/OptionsModel.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace orvin {
struct AppContext;
}

namespace orvin::ui {

// The folder chooser behind "Browse": the start folder in, the chosen folder out (empty when
// the person cancels).
using FolderPicker = std::function<QString(QWidget* parent, const QString& start)>;
QString chooseFolder(QWidget* parent, const QString& start);

// frmsettings, "Orvin - Preferences": the stored preferences on five tabs. Update stores
// them and closes; Cancel closes without writing anything.
class OptionsDialog final : public QDialog {
    Q_OBJECT

public:
    OptionsDialog(AppContext& context, FileTypeTarget fileType, QWidget* parent = nullptr);

    OptionsFields fields() const;
    void setFolderChooser(FolderPicker chooser) { chooseFolder_ = std::move(chooser); }

Q_SIGNALS:
    // After Update has stored the fields and refreshed the in-memory settings.
    void updated();

private:
    QWidget* buildFolderPage();
    QWidget* buildProgramPage();
    QWidget* buildDataPage();
    QWidget* buildFilePage();
    QWidget* buildShellPage();
    QCheckBox* toggleBox(const QString& name, const QString& caption);
    void showFields(const OptionsFields& fields);
    void preserveNameChanged(bool checked);
    void idleSecondsEdited(const QString& text);
    void browse();
    void update();
    void cancel();

    AppContext& context_;
    FileTypeTarget fileType_;
    FolderPicker chooseFolder_;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* startFolder_ = nullptr; // Text1
    QComboBox* level_ = nullptr; // Combo2
    QRadioButton* note_ = nullptr; // Option1(0)
    QRadioButton* exitProgram_ = nullptr; // Option1(1)
    QLineEdit* idleSeconds_ = nullptr; // Text2
    QCheckBox* dataChecks_[3] = {}; // Check1
    QComboBox* extension_ = nullptr; // Combo1
    QLineEdit* serial_ = nullptr; // Text3
    QLineEdit* fileName_ = nullptr; // Text4
    QCheckBox* preserveName_ = nullptr; // Check2
    QLineEdit* preserveChars_ = nullptr; // Text5
    QLineEdit* separator_ = nullptr; // Text6
    QCheckBox* shellChecks_[2] = {}; // Check4
};

} // namespace orvin::ui
