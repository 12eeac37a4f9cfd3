/*
 * Runs the registered Google Test cases under a QCoreApplication, with the desktop isolation set
 * up before the application exists.
 */
#include <QCoreApplication>

#include "support/DesktopIsolation.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const orvin::test::DesktopIsolation desktop; // before anything reads them
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
