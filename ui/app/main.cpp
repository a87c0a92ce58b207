#include "document/filenamecodec.h"
#include "ui/app/appcommandline.h"
#include "ui/app/appidentity.h"
#include "ui/app/appproxy.h"
#include "ui/app/apptranslation.h"
#include "ui/app/appui.h"
#include "ui/app/terminationsignals.h"

#include <QApplication>
#include <QTimer>
#include <QTranslator>
#include <memory>

int main(int argc, char **argv)
{
    AppIdentity::registerNames();
    // Before anything turns a file name or an argument into text.
    FileNameCodec::install();
    // A logout asks through commitDataRequest only; Qt's fallback would
    // also close the window and ask a second time.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QGuiApplication::setFallbackSessionManagementEnabled(false);
    QT_WARNING_POP

    // Help and version are printed without a display.
    const std::unique_ptr<QCoreApplication> app = AppCommandLine::asksOnlyForText(argc, argv)
        ? std::make_unique<QCoreApplication>(argc, argv)
        : std::make_unique<QApplication>(argc, argv);

    // Optional: without a translation every text stays English.
    QTranslator translator;
    (void)AppTranslation::load(translator);
    app->installTranslator(&translator);

    AppCommandLine commandLine;
    if (!commandLine.parse(app->arguments()))
        return commandLine.exitCode();

    QGuiApplication::setWindowIcon(AppIdentity::icon());
    AppUi window;
    AppProxy *controller = window.appProxy();
    TerminationSignals termination;
    QObject::connect(
        &termination, &TerminationSignals::receivedSignal, controller, &AppProxy::terminateSlots);
    // Past the command line the application is always the GUI one.
    QObject::connect(qobject_cast<QGuiApplication *>(app.get()),
        &QGuiApplication::commitDataRequest, controller, &AppProxy::commitDataSlots);

    window.show();
    // Both from the running event loop, so that a termination signal that
    // arrives while either asks still ends the program. A file that cannot
    // be read leaves the empty editor after the notice.
    const QString file = commandLine.filePath();
    if (!file.isEmpty())
        QTimer::singleShot(0, controller, [controller, file]() { controller->openPath(file); });
    QTimer::singleShot(0, controller, [controller, file]() { controller->offerRecovery(file); });
    return app->exec();
}
