#ifndef APPSESSION_H
#define APPSESSION_H

#include <QString>
#include <QVector>

// The documents open at the last clean exit, each with its caret, for a
// start without a file to bring back; kept in the settings under "session/".
class AppSession
{
public:
    struct Document
    {
        QString path;
        int caret = 0;
    };

    // On unless the user switched it off.
    static bool isEnabled();
    static void setEnabled(bool enabled);

    static void keep(const QVector<Document> &documents);
    static QVector<Document> kept();
};

#endif // APPSESSION_H
