#ifndef APPSPLITTER_H
#define APPSPLITTER_H

#include <QPoint>
#include <QSplitter>

class BppMarkDown;
class PreviewPage;
class QWebView;

// The editor on the left, the preview on the right. The only way the rest of
// the program reaches either of them.
class AppSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit AppSplitter(QWidget *parent = nullptr);

    QString markdownText() const;
    // Emits textChangedSignal() before it returns.
    void setMarkdownText(QString text);
    void setBrowserHtml(QString html);
    // The preview resolves relative URLs against this document's folder.
    // True when the folder changed.
    bool setDocumentPath(const QString &path);

    void showPreview();
    void showEditView();
    void showDoubleView();

signals:
    void textChangedSignal();
    void dropMarkdownSignal(QString);

public slots:
    void textChangedSlots();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setEvenHalves();
    void restoreScroll();

    QWebView *browser;
    PreviewPage *preview;
    BppMarkDown *markdown;
    QPoint scrollTarget;
    bool followEnd = false;
    bool restoringScroll = false;
    bool replacingPage = false;
};

#endif // APPSPLITTER_H
