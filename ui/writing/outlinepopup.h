#ifndef OUTLINEPOPUP_H
#define OUTLINEPOPUP_H

#include "markdown/markdownoutline.h"

#include <QFrame>
#include <QFutureWatcher>
#include <memory>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class SharedText;

// The document's headings in a list over the editor; choosing one puts the
// caret on it. The headings are read when the list opens, on a worker
// thread, so typing never pays for them.
class OutlinePopup : public QFrame
{
    Q_OBJECT

public:
    // `text` is the editor's whole text as it is now; the headings are
    // read from a copy of it on a worker thread.
    OutlinePopup(QPlainTextEdit *editor, std::shared_ptr<const SharedText> text);
    ~OutlinePopup() override;

    QListWidget *list() const { return m_list; }
    QLineEdit *filterEdit() const { return m_filter; }

public slots:
    void open();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initComponent();
    void showHeadings();
    void choose(QListWidgetItem *item);
    void place();
    void filter(const QString &text);

    QPlainTextEdit *editor;
    std::shared_ptr<const SharedText> source;
    QLineEdit *m_filter = nullptr;
    QListWidget *m_list = nullptr;
    QFutureWatcher<QVector<MarkdownOutline::Heading>> reader;
};

#endif // OUTLINEPOPUP_H
