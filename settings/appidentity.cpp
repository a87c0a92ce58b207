#include "settings/appidentity.h"

#include "buildinfo.h"

#include <QCoreApplication>
#include <QGuiApplication>

QString AppIdentity::desktopId()
{
    return QStringLiteral(NODREL_DESKTOP_ID);
}

QString AppIdentity::version()
{
    return QStringLiteral(NODREL_VERSION);
}

QString AppIdentity::homePage()
{
    return QStringLiteral(NODREL_HOMEPAGE);
}

QString AppIdentity::licence()
{
    return QStringLiteral(NODREL_LICENSE);
}

void AppIdentity::registerNames()
{
    // The X window class and the settings path follow these names; the
    // desktop entry's StartupWMClass matches the application name.
    QCoreApplication::setOrganizationName(QStringLiteral("Nodrel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("nodrel.github.io"));
    QCoreApplication::setApplicationName(QStringLiteral("Nodrel"));
    QCoreApplication::setApplicationVersion(version());
    QGuiApplication::setDesktopFileName(desktopId());
}

QIcon AppIdentity::icon()
{
    // PNGs only: an X11 window tells the desktop exactly the sizes its icon
    // lists, and an icon built on the SVG lists none, so Qt would send four
    // default sizes. The desktop's scalable icon comes from the theme.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/images/app_icon_%1.png").arg(size), QSize(size, size));
    return icon;
}
