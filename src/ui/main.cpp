/*
 * Starts the desktop program. Help and version requests are answered on stdout before Qt is set
 * up, then the command line is parsed again after QApplication has taken its own options out of
 * argv. A parse error exits with 2. Otherwise the context is built from the located program
 * folders, prepareStart is given a callback that calls the file-icon and open-command
 * registrations, and the main window is loaded. A failed load step is reported by its number and
 * exits with 1; otherwise the window opens the given files and the event loop runs, a termination
 * signal closing the window.
 */
#include "app/AppContext.h"
#include "app/AppIdentity.h"
#include "app/DesktopCommandLine.h"
#include "app/FileTypeRegistration.h"
#include "app/Messages.h"
#include "app/Startup.h"
#include "platform/FileSystem.h"
#include "platform/NativeName.h"
#include "platform/ProcessHardening.h"
#include "platform/TerminationSignal.h"
#include "ui/AppStyle.h"
#include "ui/MainWindow.h"
#include "ui/QtUserPort.h"

#include <QApplication>

#include <cstdio>

namespace {

// The words as given, bytes kept (platform/NativeName): a file name that is not UTF-8 still
// names its file.
QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << orvin::platform::nameFromNative(argv[i]);
    return arguments;
}

void print(std::FILE* stream, const QString& text)
{
    // toLocal8Bit gives the text in the locale's encoding, the one a terminal set to that locale
    // shows correctly.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// "--help" and "--version" answer before there is a window, so without a display too.
bool answeredAtOnce(int argc, char* argv[])
{
    // Parsed from the raw argv, before QApplication exists and can change it.
    const auto commandLine
        = orvin::parseDesktopCommandLine(argumentsOf(argc, argv), orvin::platform::currentFolder());
    if (commandLine.help)
        print(stdout, orvin::desktopUsage());
    else if (commandLine.version)
        print(stdout, QStringLiteral("orvin ") + orvin::identity::versionText() + u'\n');
    return commandLine.help || commandLine.version;
}

} // namespace

int main(int argc, char* argv[])
{
    // Done first, before any argument is read or any library is set up.
    orvin::platform::hardenProcess();
    if (answeredAtOnce(argc, argv))
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(orvin::identity::versionText());
    QApplication::setDesktopFileName(orvin::identity::desktopId());
    QApplication::setStyle(new orvin::ui::AppStyle);
    // QApplication has taken its own options out of argv; app.arguments() would have lost the
    // bytes of a name that is not UTF-8.
    const auto commandLine
        = orvin::parseDesktopCommandLine(argumentsOf(argc, argv), orvin::platform::currentFolder());
    if (!commandLine.error.isEmpty()) {
        print(stderr, QStringLiteral("orvin: ") + commandLine.error + u'\n' + orvin::desktopUsage());
        // 2 marks a bad command line, apart from the 1 of a failed window load below.
        return 2;
    }

    orvin::ui::QtUserPort port;
    orvin::SystemClock clock;
    orvin::AppContext context(orvin::ProgramFolders::locate(commandLine.home), port, clock);
    orvin::prepareStart(context, [&context] {
        const auto target
            = orvin::FileTypeTarget::forRunningProgram(context.folders.asset(QStringLiteral("/icons")));
        orvin::registerFileIcon(target, context.store, 1);
        orvin::registerOpenCommand(target, context.store, 1);
    });

    orvin::ui::MainWindow window(context, port);
    // load() gives the number of the step that failed, or nothing on success; that number is
    // appended to the start-up error text.
    if (const auto failedStep = window.load()) {
        port.ask({orvin::text::kStartupError + QString::number(*failedStep), {}, orvin::Buttons::Ok,
            orvin::Icon::None});
        return 1;
    }
    // Connected to close() rather than ending the process, so a termination request goes through
    // the window's own close handling.
    orvin::platform::TerminationSignal termination;
    QObject::connect(&termination, &orvin::platform::TerminationSignal::requested, &window, &QWidget::close);
    window.show();
    // The given files are opened only after show(), once the window is on screen.
    window.openGiven(commandLine.files);
    return app.exec();
}
