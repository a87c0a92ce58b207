#ifndef PREVIEWNETWORKACCESS_H
#define PREVIEWNETWORKACCESS_H

#include <QNetworkAccessManager>

// Everything the preview's page loads passes here: the pictures of the
// document shown go on to the network or the disk, every other request is
// refused before it is made.
class PreviewNetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit PreviewNetworkAccess(QObject *parent = nullptr);

protected:
    QNetworkReply *createRequest(
        Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    static bool mayLoad(Operation operation, const QNetworkRequest &request);
};

#endif // PREVIEWNETWORKACCESS_H
