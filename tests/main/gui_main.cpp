#include <QApplication>

#include "support/DesktopIsolation.h"
#include "ui/AppStyle.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Widget tests run without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const orvin::test::DesktopIsolation desktop; // before anything reads them
    QApplication app(argc, argv);
    QApplication::setStyle(new orvin::ui::AppStyle); // as the program has it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
