#pragma once

#include "engine/KeyFileChoice.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvin {
struct AppContext;
}

namespace orvin::ui {

// frmKeyFile: chooses the key file and key length that switch key-file mode on.
class KeyFileDialog final : public QDialog {
    Q_OBJECT

public:
    explicit KeyFileDialog(AppContext& context, QWidget* parent = nullptr);
    // Empties the file name, the key length and the key size.
    void clearFields();

Q_SIGNALS:
    // After "Use", "Close" and "Reset": the level label and idle timer are the window's.
    void choiceMade();

private:
    void openFile();
    void useFile();
    void closeFile();
    void resetFields();
    void showFields();
    KeyFileFields fields() const;
    void clicked();

    AppContext& context_;
    QLineEdit* fileName_ = nullptr;
    QLineEdit* keyLength_ = nullptr;
    QLabel* keySize_ = nullptr;
    KeyFileFields shown_;
};

} // namespace orvin::ui
