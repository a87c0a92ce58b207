#ifndef APPIDENTITY_H
#define APPIDENTITY_H

#include <QIcon>
#include <QString>

// Who the program is to the desktop: the names settings are filed under, the
// version, the desktop entry it belongs to and its icon.
class AppIdentity
{
public:
    static QString desktopId();
    static QString version();
    // From the package's own metadata.
    static QString homePage();
    static QString licence();

    // Application and organisation names, domain, version and desktop file
    // name; works before the application object exists.
    static void registerNames();

    // The logo at every size a desktop asks for, each drawn for its size.
    static QIcon icon();
};

#endif // APPIDENTITY_H
