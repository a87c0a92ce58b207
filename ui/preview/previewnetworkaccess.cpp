#include "ui/preview/previewnetworkaccess.h"

#include "document/localfile.h"
#include "ui/preview/refusedreply.h"

#include <QWebFrame>

PreviewNetworkAccess::PreviewNetworkAccess(QObject *parent)
    : QNetworkAccessManager(parent)
{ }

QNetworkReply *PreviewNetworkAccess::createRequest(
    Operation operation, const QNetworkRequest &request, QIODevice *outgoingData)
{
    if (!mayLoad(operation, request))
        return new RefusedReply(operation, request, this);
    return QNetworkAccessManager::createRequest(operation, request, outgoingData);
}

bool PreviewNetworkAccess::mayLoad(Operation operation, const QNetworkRequest &request)
{
    // Nothing the preview shows is ever sent anywhere.
    if (operation != GetOperation)
        return false;
    // Frames inside the document show nothing of their own.
    const auto *frame = qobject_cast<QWebFrame *>(request.originatingObject());
    if (!frame || frame->parentFrame())
        return false;
    // QtWebKit asks for pictures with "*/*", for style sheets with
    // "text/css,..." and for pages with "text/html,...".
    const QByteArray accept = request.rawHeader("Accept");
    if (accept != "*/*" && !accept.startsWith("image/"))
        return false;
    // Link prefetches and subresources ask with "*/*" as pictures do, and
    // say what they are for.
    if (request.hasRawHeader("Purpose"))
        return false;
    // Reading a named pipe or a device would stop the whole program.
    return !request.url().isLocalFile() || LocalFile::isRegular(request.url().toLocalFile());
}
