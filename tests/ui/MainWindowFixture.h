/*
 * Gives each UI test the real main window over the test context, with a Qt port of its own and a
 * launcher that records paths instead of opening them. The constructor prepares the context, and
 * open() must run before any helper, since every lookup goes through window. The helpers find
 * named children and menus, recording a non-fatal failure when one is missing, and drive or read
 * the file list's selection.
 */
#pragma once

#include "app/Startup.h"
#include "ui/MainWindow.h"
#include "ui/QtUserPort.h"

#include "support/TestContext.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace orvin {

// The real main window over a temporary program folder: the logic talks to the scripted
// port, the window listens to a Qt port of its own.
class MainWindowFixture : public ::testing::Test {
protected:
    // Runs before each test body, so a test can still write files or change the context before
    // calling open().
    MainWindowFixture() { prepareStart(t.context); }

    void open()
    {
        window = std::make_unique<ui::MainWindow>(t.context, qtPort);
        // Nothing reaches the desktop: each URL's local path is appended to launched and reported
        // as opened.
        window->setLauncher([this](const QUrl& url) {
            launched << url.toLocalFile();
            return true;
        });
        // A failed load yields a number instead of nullopt (the missing-picture test expects 0).
        // ASSERT_EQ only leaves open(), so the calling test goes on after the failure.
        ASSERT_EQ(window->load(), std::nullopt);
        window->show();
    }

    template <typename T = QWidget> T* find(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        // Only recorded, so callers still receive null when the name is absent.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) const { return find<QAction>(name); }
    QString store(const QString& name) { return t.context.store.getAppValue(name); }
    QListView* fileList() const { return find<QListView>("List1"); }
    void selectRow(int row, bool selected)
    {
        QItemSelectionModel* selection = fileList()->selectionModel();
        selection->select(fileList()->model()->index(row, 0),
            selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
        // Lets the window's handlers for the selection change run before the test reads the batch.
        QCoreApplication::processEvents();
    }
    QMenu* menu(const char* title) const
    {
        for (QMenu* found : window->findChildren<QMenu*>()) {
            // Titles are compared with their & markers, e.g. "&Paths"; the first match wins.
            if (found->title() == QLatin1String(title))
                return found;
        }
        ADD_FAILURE() << title;
        return nullptr;
    }
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex& index : fileList()->selectionModel()->selectedIndexes())
            rows << index.row();
        // The selection model's order is not fixed, so rows are sorted to compare with literal
        // lists.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    test::TestContext t;
    ui::QtUserPort qtPort;
    std::unique_ptr<ui::MainWindow> window;
    QStringList launched;
};

} // namespace orvin
