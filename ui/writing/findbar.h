#ifndef FINDBAR_H
#define FINDBAR_H

#include "ui/writing/textsearch.h"

#include <QFutureWatcher>
#include <QPair>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <atomic>
#include <memory>

class BppMarkDownBase;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QToolButton;
class SharedText;

// Find and replace along the bottom of the editor. Typing searches at once;
// all matches are counted in the background, so a big document never holds
// the window, and only the matches in view are marked.
class FindBar : public QWidget
{
    Q_OBJECT

public:
    // `text` is the editor's whole text as it is now; the count takes its
    // own copy of it on its worker thread.
    FindBar(BppMarkDownBase *editor, std::shared_ptr<const SharedText> text);
    ~FindBar() override;

    // What the count label says, for checks: "3 of 17", an error, a note.
    QString statusText() const;
    // The number of matches once counted, -1 while counting.
    int matchCount() const { return counted ? matches.size() : -1; }
    QLineEdit *findEdit() const { return m_findEdit; }
    QLineEdit *replaceEdit() const { return m_replaceEdit; }

public slots:
    // Opens the bar with the editor's selection as the text to find.
    void open();
    void close();
    void findNext();
    void findPrevious();
    void replace();
    void replaceAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initComponent();
    void createWidgets();
    void assemble();
    void connectParts();
    void addShortcuts();

    void patternChanged();
    void searchFrom(int position);
    void select(const TextSearch::Match &match);
    void placeInView();
    void recount();
    void countFinished();
    void cancelCount();
    void updateCountLabel();
    void markSoon();
    void markVisibleMatches();
    TextSearch::Match selectedMatch(const QString &text) const;

    const QString &text() const;

    BppMarkDownBase *editor;
    std::shared_ptr<const SharedText> source;
    TextSearch search;

    QLineEdit *m_findEdit = nullptr;
    QLineEdit *m_replaceEdit = nullptr;
    QCheckBox *caseBox = nullptr;
    QCheckBox *wordsBox = nullptr;
    QCheckBox *regexBox = nullptr;
    QLabel *countLabel = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *replaceButton = nullptr;
    QPushButton *replaceAllButton = nullptr;
    QToolButton *closeButton = nullptr;
    QList<QShortcut *> shortcuts;

    // Where typing in the find box searches from: the caret when the bar
    // opened or the last match chosen.
    int anchor = 0;
    QString note;
    QVector<TextSearch::Match> matches;
    bool counted = false;
    // No match was near the caret: the count will show where the first is.
    bool selectWhenCounted = false;
    QTimer recountTimer;
    QTimer markTimer;
    // The text range the marks were last found in.
    QPair<int, int> markedRange {-1, -1};
    QFutureWatcher<QVector<TextSearch::Match>> counter;
    std::shared_ptr<std::atomic_bool> cancelFlag;
};

#endif // FINDBAR_H
