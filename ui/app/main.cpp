#include "ui/app/appui.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    // Optional: without the file every text stays English.
    QTranslator translator;
    (void)translator.load(QStringLiteral("lang_zh_CN.qm"));
    app.installTranslator(&translator);

    AppUi window;
    window.show();
    return app.exec();
}
