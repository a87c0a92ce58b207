#ifndef APPSPLITTER_H
#define APPSPLITTER_H

#include "ui/preview/apppreview.h"

#include <QSplitter>
#include <memory>

class BppMarkDown;
class LivePreview;
class PlainTextMirror;
class QWebView;
class SharedText;
class QTextDocument;

// The editor on the left, the preview on the right. The only way the rest of
// the program reaches either of them.
class AppSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit AppSplitter(QWidget *parent = nullptr);

    QString markdownText() const;
    // The same text for worker threads, which take their own copy of it:
    // holding on to markdownText() there would make the next key copy it
    // whole.
    std::shared_ptr<const SharedText> sharedText() const;
    // Emits textChangedSignal() before it returns. The preview is blank
    // until the new text's first conversion is shown.
    void setMarkdownText(QString text);
    // The road from the editor's text to the preview.
    LivePreview *livePreview() const { return m_livePreview; }
    // Another open document, with its file's path (empty for none), in the
    // editor and the preview, with its page as keepPreview() kept it when
    // there is one; its caret and undo history are its own.
    void showDocument(QTextDocument *document, const QString &path,
        std::shared_ptr<AppPreview::Kept> page = nullptr);
    // The preview's page of the document shown, kept for its next showing.
    std::shared_ptr<AppPreview::Kept> keepPreview();
    // Where relative URLs in the preview lead from; true when that changed.
    bool setDocumentPath(const QString &path);
    // The same document's text read again from its file: the caret and the
    // reader's place stay.
    void reloadMarkdownText(const QString &text);
    // Whether the editor's text differs from the last load or save; undoing
    // back to that text counts as unchanged.
    bool isModified() const;
    void setModified(bool modified);

    // The panes themselves, for the tools that work on them (find, zoom,
    // counts, outline).
    BppMarkDown *markdownEditor() const { return editor; }
    QWebView *previewView() const;

    void showPreview();
    void showEditView();
    void showDoubleView();

signals:
    void textChangedSignal();
    void dropMarkdownSignal(QString);
    // Picture files dropped: the editor's caret stands where they go.
    void dropPicturesSignal(const QStringList &paths);
    void modificationChangedSignal(bool modified);
    // A note for the status band from the preview (a refused link).
    void noteSignal(const QString &note);

public slots:
    void textChangedSlots();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setEvenHalves();

    BppMarkDown *editor;
    // The editor's text as the workers and the writing tools read it.
    PlainTextMirror *mirror;
    AppPreview *view;
    LivePreview *m_livePreview;
};

#endif // APPSPLITTER_H
