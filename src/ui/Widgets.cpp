/*
 * Provides small widgets the main window builds from. makeFolderTree sets up a folder-only tree
 * over the file system. RefreshingComboBox refills itself from a callback just before its list
 * opens, and fillVolumes serves as that callback for drive lists. ClickLabel reports clicks by
 * mouse button, and PicturePane paints a picture scaled to cover it behind its children.
 */
#include "ui/Widgets.h"

#include "platform/FileSystem.h"
#include "platform/Volumes.h"

#include <QFile>
#include <QFileSystemModel>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>

namespace orvin::ui {

FolderTree makeFolderTree(QObject* modelOwner, QWidget* parent)
{
    auto* model = new QFileSystemModel(modelOwner);
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model->setRootPath(QStringLiteral("/"));
    auto* view = new QTreeView(parent);
    view->setObjectName(QStringLiteral("Dir1"));
    view->setModel(model);
    view->setHeaderHidden(true);
    // Column 0 holds the name; every later column is hidden, so the tree lists names only.
    for (int column = 1; column < model->columnCount(); ++column)
        view->hideColumn(column);
    return {model, view};
}

RefreshingComboBox::RefreshingComboBox(std::function<void(QComboBox&)> refill, QWidget* parent)
    : QComboBox(parent)
    , refill_(std::move(refill))
{
}

void RefreshingComboBox::showPopup()
{
    // The current text is found again after the refill so the selection survives; if it is gone,
    // whatever the refill left current stays.
    const QString current = currentText();
    refill();
    const int at = findText(current);
    if (at >= 0)
        setCurrentIndex(at);
    QComboBox::showPopup();
}

void fillVolumes(QComboBox& box)
{
    box.clear();
    for (const platform::Volume& volume : platform::mountedVolumes())
        box.addItem(volume.label, volume.root);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release inside the label counts, so pressing and then dragging off cancels the click.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked(event->button());
    QLabel::mouseReleaseEvent(event);
}

bool PicturePane::setPicture(const QString& path)
{
    QFile file;
    if (!platform::openFile(file, path, QIODevice::ReadOnly))
        return false;
    const QImage picture = QImageReader(&file).read();
    if (picture.isNull())
        return false;
    picture_ = QPixmap::fromImage(picture);
    // Clearing the cache makes the next paint scale the new picture.
    scaled_ = {};
    update();
    return true;
}

void PicturePane::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (picture_.isNull())
        return;
    // Every repaint of a control over the pane paints the pane beneath it: scaling the
    // picture each time would cost more than all the rest of the frame.
    const QSize covered = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    if (scaled_.size() != covered)
        scaled_ = picture_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.drawPixmap((width() - scaled_.width()) / 2, (height() - scaled_.height()) / 2, scaled_);
}

} // namespace orvin::ui
