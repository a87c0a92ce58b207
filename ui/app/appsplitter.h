#ifndef APPSPLITTER_H
#define APPSPLITTER_H

#include "document/backgroundconverter.h"

#include <QSplitter>

class AppPreview;
class BppMarkDown;
class PlainTextMirror;
class SpellChecker;

// The editor on the left, the preview on the right. The only way the rest of
// the program reaches either of them.
class AppSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit AppSplitter(QWidget *parent = nullptr);

    QString markdownText() const;
    // Emits textChangedSignal() before it returns. The preview is blank
    // until the new text's first conversion is shown.
    void setMarkdownText(QString text);
    // Shows a conversion of the editor text in the preview and brings the
    // changed part into view. False when the document is too big to show
    // and the preview keeps its last page.
    bool setBrowserContent(const QString &pageTemplate, const BackgroundConverter::Result &result);
    // Where relative URLs in the preview lead from; true when that changed.
    bool setDocumentPath(const QString &path);
    // True while the preview holds only the part of the document around
    // the caret.
    bool previewShowsPart() const { return showsPart; }
    // The same document's text read again from its file: the caret and the
    // reader's place stay.
    void reloadMarkdownText(const QString &text);
    // Whether the editor's text differs from the last load or save; undoing
    // back to that text counts as unchanged.
    bool isModified() const;
    void setModified(bool modified);

    // The editor's spelling, which the menu switches.
    SpellChecker *spellChecker() const;

    void showPreview();
    void showEditView();
    void showDoubleView();

signals:
    void textChangedSignal();
    void dropMarkdownSignal(QString);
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
    void followCaret();
    double caretFraction() const;

    AppPreview *browser;
    BppMarkDown *markdown;
    PlainTextMirror *text;
    // The editor document's revision when the caret last moved: a caret
    // move without a new revision is navigation, not typing.
    int caretRevision = 0;
    bool showsPart = false;
};

#endif // APPSPLITTER_H
