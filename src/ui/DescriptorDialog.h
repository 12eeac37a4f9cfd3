#pragma once

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace orvin {
struct AppContext;
}

namespace orvin::ui {

// frmDescriptor: describes a file and appends the description to the memo-log. Hiding keeps
// the fields for the next opening.
class DescriptorDialog final : public QDialog {
    Q_OBJECT

public:
    explicit DescriptorDialog(AppContext& context, QWidget* parent = nullptr);

    // Refills the "File Type" list from filetypes.dat, as every opening does.
    void reloadFileTypes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void browse();
    void fileTypeChosen();
    void save();
    void reset();
    void closeDialog();
    void edited();

private:
    QLineEdit* addField(int index, const QString& label, QFormLayout* form);

    AppContext& context_;
    QLineEdit* fields_[5] = {};
    QComboBox* fileType_ = nullptr;
    QComboBox* dataType_ = nullptr;
};

} // namespace orvin::ui
