#include "document/filenamecodec.h"
#include "markdown/enginelibrary.h"
#include "settings/appidentity.h"
#include "ui/app/appcommandline.h"
#include "ui/app/appproxy.h"
#include "ui/app/apptranslation.h"
#include "ui/app/appui.h"
#include "ui/app/firstpaint.h"
#include "ui/app/startupreport.h"
#include "ui/app/terminationsignals.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QWebView>
#include <memory>

namespace {

bool displayIsNamed()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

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
    // The window paints with the raster engine and the preview with the web
    // engine's own painter: nothing draws with OpenGL. On X11 Qt loads the
    // system's OpenGL for the first window all the same, which took longer
    // than the rest of the start together; a user's own choice stays.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");

    // Read before any application object exists, so that help, version and
    // wrong use need no display. Qt's own options (-style, -session, ...)
    // are taken off the line by the GUI application object alone: where a
    // display is named, a line not understood is read again after it.
    AppCommandLine commandLine;
    const bool gui = commandLine.parse(AppCommandLine::arguments(argc, argv))
        || (commandLine.isWrongUse() && displayIsNamed());
    const std::unique_ptr<QCoreApplication> app = gui
        ? std::make_unique<QApplication>(argc, argv)
        : std::make_unique<QCoreApplication>(argc, argv);

    // Optional: without a translation every text stays English.
    QTranslator translator;
    (void)AppTranslation::load(translator);
    app->installTranslator(&translator);
    QTranslator qtTranslator;
    if (AppTranslation::loadQt(qtTranslator, translator))
        app->installTranslator(&qtTranslator);

    if (!commandLine.parse(app->arguments()))
        return commandLine.report();

    QGuiApplication::setWindowIcon(AppIdentity::icon());
    EngineLibrary::hold();
    AppUi window;
    AppProxy *controller = window.appProxy();
    TerminationSignals termination;
    window.endOn(&termination);

    auto *editor = window.findChild<QPlainTextEdit *>(QStringLiteral("app_splitter_markdown"));
    // For the benchmark's start-up times; silent unless its log is on.
    StartupReport report(
        editor, window.findChild<QWebView *>(QStringLiteral("app_splitter_browser")));
    // The preview's engine loads once the window has shown the text.
    FirstPaint shown(editor->viewport(), nullptr);
    QObject::connect(&shown, &FirstPaint::painted, []() { EngineLibrary::release(); });
    window.show();
    // From the running event loop, so that a termination signal that
    // arrives while a question is open still ends the program.
    const QStringList files = commandLine.filePaths();
    QTimer::singleShot(0, controller, [controller, files]() { controller->start(files); });
    return app->exec();
}
