#include "document/fileinfo.h"

#include <QFile>
#include <QTextStream>

FileInfo::FileInfo(QObject *parent)
    : QObject(parent)
{ }

QString FileInfo::pageTemplate()
{
    if (m_pageTemplate.isEmpty()) {
        QFile file(QStringLiteral(":/html/default"));
        // An unreadable template is tried again on the next rendering.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QString();
        QTextStream stream(&file);
        m_pageTemplate = stream.readAll();
        file.close();
    }
    return m_pageTemplate;
}
