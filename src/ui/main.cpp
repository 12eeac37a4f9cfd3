#include "app/AppContext.h"
#include "app/Startup.h"
#include "platform/ProcessHardening.h"
#include "ui/MainWindow.h"
#include "ui/QtUserPort.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    orvin::platform::hardenProcess();
    QApplication app(argc, argv);
    orvin::ui::QtUserPort port;
    orvin::SystemClock clock;
    orvin::AppContext context(orvin::ProgramFolders::locate(), port, clock);
    orvin::prepareStart(context);
    orvin::ui::MainWindow window(context, port);
    window.show();
    window.load();
    return app.exec();
}
