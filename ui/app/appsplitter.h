#ifndef APPSPLITTER_H
#define APPSPLITTER_H

#include <QPoint>
#include <QSplitter>

class BppMarkDown;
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
    // The same document's text read again from its file: the caret and the
    // reader's place stay.
    void reloadMarkdownText(const QString &text);
    // Whether the editor's text differs from the last load or save; undoing
    // back to that text counts as unchanged.
    bool isModified() const;
    void setModified(bool modified);

    void showPreview();
    void showEditView();
    void showDoubleView();

signals:
    void textChangedSignal();
    void dropMarkdownSignal(QString);
    void modificationChangedSignal(bool modified);

public slots:
    void textChangedSlots();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setEvenHalves();
    void restoreScroll();

    QWebView *browser;
    BppMarkDown *markdown;
    QPoint scrollTarget;
    bool followEnd = false;
    bool restoringScroll = false;
    bool replacingPage = false;
};

#endif // APPSPLITTER_H
