#include "ui/app/appsession.h"

#include <QSettings>

namespace {
const QString EnabledKey = QStringLiteral("session/reopen");
const QString DocumentsKey = QStringLiteral("session/documents");
const QString PathKey = QStringLiteral("path");
const QString CaretKey = QStringLiteral("caret");
} // namespace

bool AppSession::isEnabled()
{
    return QSettings().value(EnabledKey, true).toBool();
}

void AppSession::setEnabled(bool enabled)
{
    QSettings().setValue(EnabledKey, enabled);
}

void AppSession::keep(const QVector<Document> &documents)
{
    QSettings settings;
    settings.remove(DocumentsKey);
    settings.beginWriteArray(DocumentsKey, documents.size());
    for (int i = 0; i < documents.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(PathKey, documents.at(i).path);
        settings.setValue(CaretKey, documents.at(i).caret);
    }
    settings.endArray();
}

QVector<AppSession::Document> AppSession::kept()
{
    QVector<Document> documents;
    QSettings settings;
    const int count = settings.beginReadArray(DocumentsKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString path = settings.value(PathKey).toString();
        if (!path.isEmpty())
            documents.append({path, qMax(0, settings.value(CaretKey).toInt())});
    }
    settings.endArray();
    return documents;
}
