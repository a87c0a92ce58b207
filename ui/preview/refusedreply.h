#ifndef REFUSEDREPLY_H
#define REFUSEDREPLY_H

#include <QNetworkAccessManager>
#include <QNetworkReply>

// The answer to a request that is not let through: it never touches the
// network or the file system and fails, from the event loop, as an access
// that was denied.
class RefusedReply : public QNetworkReply
{
    Q_OBJECT

public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
        QObject *parent);

    void abort() override { }

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    void fail();
};

#endif // REFUSEDREPLY_H
