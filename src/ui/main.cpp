#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/FileTypeRegistration.h"
#include "app/Messages.h"
#include "app/Startup.h"
#include "platform/ProcessHardening.h"
#include "platform/TerminationSignal.h"
#include "ui/MainWindow.h"
#include "ui/QtUserPort.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    orvin::platform::hardenProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(orvin::identity::versionText());
    QApplication::setDesktopFileName(orvin::identity::desktopId());
    orvin::ui::QtUserPort port;
    orvin::SystemClock clock;
    orvin::AppContext context(orvin::ProgramFolders::locate(), port, clock);
    orvin::prepareStart(context, [&context] {
        const auto target
            = orvin::FileTypeTarget::forRunningProgram(context.folders.asset(QStringLiteral("/icons")));
        orvin::registerFileIcon(target, context.store, 1);
        orvin::registerOpenCommand(target, context.store, 1);
    });

    orvin::ui::MainWindow window(context, port);
    if (const auto failedStep = window.load()) {
        port.ask({orvin::text::kStartupError + QString::number(*failedStep), {}, orvin::Buttons::Ok,
            orvin::Icon::None});
        return 1;
    }
    orvin::platform::TerminationSignal termination;
    QObject::connect(&termination, &orvin::platform::TerminationSignal::requested, &window, &QWidget::close);
    window.show();
    return app.exec();
}
