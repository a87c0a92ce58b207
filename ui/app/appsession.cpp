/*
 * Passes the reopen switch and the open documents through to AppSettings, converting between its
 * own Document and the settings' KeptDocument in both directions; it holds no state itself.
 */
#include "ui/app/appsession.h"

#include "settings/appsettings.h"

bool AppSession::isEnabled()
{
    return AppSettings::reopenDocuments();
}

void AppSession::setEnabled(bool enabled)
{
    AppSettings::saveReopenDocuments(enabled);
}

void AppSession::keep(const QVector<Document> &documents)
{
    QVector<AppSettings::KeptDocument> kept;
    kept.reserve(documents.size());
    for (const Document &document : documents)
        kept.append({document.path, document.caret});
    AppSettings::saveKeptDocuments(kept);
}

// Entries come back in the settings' order; whether a path still exists is not checked here.
QVector<AppSession::Document> AppSession::kept()
{
    QVector<Document> documents;
    for (const AppSettings::KeptDocument &document : AppSettings::keptDocuments())
        documents.append({document.path, document.caret});
    return documents;
}
