#include "ui/app/appcommandline.h"
#include "ui/app/appidentity.h"
#include "ui/app/appproxy.h"
#include "ui/app/apptranslation.h"
#include "ui/app/appui.h"

#include <QApplication>
#include <QTranslator>
#include <memory>

int main(int argc, char **argv)
{
    AppIdentity::registerNames();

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
    window.show();
    // A file that cannot be read leaves the empty editor after the notice.
    if (!commandLine.filePath().isEmpty())
        window.appProxy()->openPath(commandLine.filePath());
    return app->exec();
}
