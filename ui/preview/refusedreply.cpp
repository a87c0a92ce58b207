#include "ui/preview/refusedreply.h"

RefusedReply::RefusedReply(
    QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QObject *parent)
    : QNetworkReply(parent)
{
    setOperation(operation);
    setRequest(request);
    setUrl(request.url());
    setError(
        ContentAccessDenied, QStringLiteral("Not loaded by the preview: %1").arg(url().toString()));
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Whoever asked connects to the reply after it has been handed over;
    // ending it any earlier would go unheard.
    QMetaObject::invokeMethod(this, &RefusedReply::fail, Qt::QueuedConnection);
}

qint64 RefusedReply::readData(char *, qint64)
{
    return -1;
}

void RefusedReply::fail()
{
    setFinished(true);
    emit errorOccurred(error());
    emit finished();
}
