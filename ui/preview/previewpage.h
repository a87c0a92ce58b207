#ifndef PREVIEWPAGE_H
#define PREVIEWPAGE_H

#include <QUrl>
#include <QWebPage>

// The preview's page: it shows the document it is given and nothing else.
// No script or plug-in runs, nothing replaces the document (a refresh, a form,
// a clicked link), frames inside it stay empty and only its pictures load.
// A clicked link goes to the desktop when LinkOpener lets it, a link to a
// place in the page scrolls there.
class PreviewPage : public QWebPage
{
    Q_OBJECT

public:
    explicit PreviewPage(QObject *parent = nullptr);

    void showHtml(const QString &html);

    // The readable style the preview lays over every page, as QtWebKit
    // takes a user style sheet: a data: URL. Paper gets it too.
    static QUrl readableStyleSheet();
    // What relative URLs of a page of the document at `path` resolve
    // against: its folder; nothing without a path.
    static QUrl folderUrl(const QString &path);

    // Relative URLs of the pages shown from now on resolve against the folder
    // of the file at `path`; without a path they stay unresolved. True when
    // the folder changed.
    bool setDocumentPath(const QString &path);

signals:
    // A note for the status band: a clicked link that was not opened.
    void noteSignal(const QString &note);

protected:
    bool acceptNavigationRequest(
        QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;

private:
    void followLink(const QUrl &url);

    QUrl baseUrl;
    bool showingOwnHtml = false;
};

#endif // PREVIEWPAGE_H
