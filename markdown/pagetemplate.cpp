/*
 * Keeps the page in a function-local static, so the reference it returns stays valid across later
 * calls.
 */
#include "markdown/pagetemplate.h"

#include <QFile>
#include <QTextStream>

const QString &PageTemplate::text()
{
    static const QString page = [] {
        QFile file(QStringLiteral(":/html/default"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QString();
        return QTextStream(&file).readAll();
    }();
    return page;
}
