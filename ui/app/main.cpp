#include "ui/app/appproxy.h"
#include "ui/app/appui.h"
#include "ui/app/terminationsignals.h"

#include <QApplication>
#include <QTimer>
#include <QTranslator>

int main(int argc, char **argv)
{
    // A logout asks through commitDataRequest only; Qt's fallback would
    // also close the window and ask a second time.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QGuiApplication::setFallbackSessionManagementEnabled(false);
    QT_WARNING_POP
    QApplication app(argc, argv);

    // Optional: without the file every text stays English.
    QTranslator translator;
    (void)translator.load(QStringLiteral("lang_zh_CN.qm"));
    app.installTranslator(&translator);

    AppUi window;
    AppProxy *controller = window.appProxy();
    TerminationSignals termination;
    QObject::connect(
        &termination, &TerminationSignals::receivedSignal, controller, &AppProxy::terminateSlots);
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, controller, &AppProxy::commitDataSlots);

    window.show();
    // Asked once the window is up, from the running event loop.
    QTimer::singleShot(0, controller, &AppProxy::offerRecoverySlots);
    return app.exec();
}
