#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QFileSystemModel;
class QTreeView;

// Small widgets of the main window.
namespace orvin::ui {

// A drop-down that refills its items each time it opens (mounted volumes, file types).
class RefreshingComboBox final : public QComboBox {
    Q_OBJECT

public:
    explicit RefreshingComboBox(std::function<void(QComboBox&)> refill, QWidget* parent = nullptr);
    void refill() { refill_(*this); }
    void showPopup() override;

private:
    std::function<void(QComboBox&)> refill_;
};

// Fills a drive list: the mounted volumes by label, each with its root as the item's data.
void fillVolumes(QComboBox& box);

// The folder list ("Dir1"): the file system's folders by name, from the root.
struct FolderTree {
    QFileSystemModel* model;
    QTreeView* view;
};
FolderTree makeFolderTree(QObject* modelOwner, QWidget* parent);

// The security-level label: reports which mouse button clicked it.
class ClickLabel final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked(Qt::MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A pane that paints the background picture behind its children, scaled to cover it.
class PicturePane final : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    bool setPicture(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QPixmap scaled_; // the picture at the pane's size, made again only when that changes
};

} // namespace orvin::ui
