#ifndef APPSETUPMENU_H
#define APPSETUPMENU_H

#include "ui/export/pageexporter.h"

#include <QMap>
#include <QMenu>

class AppFormatMenu;
class QActionGroup;

// The command menu behind the title bar's setup button. It carries out
// nothing itself: every entry ends in one of its signals.
class AppSetupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit AppSetupMenu(QWidget *parent = nullptr);

    // The submenu of the documents opened or saved last.
    QMenu *recentMenu() const { return m_recentMenu; }
    // The submenu of the formatting commands.
    AppFormatMenu *formatMenu() const { return m_formatMenu; }

signals:
    void setupMenuShowSignal();
    void openFileSignal();
    void newFileSignal();
    void closeFileSignal();
    void reopenSignal(bool enabled);
    void saveHtmlSignal();
    void saveMarkdownSignal();
    void saveAsSignal();
    void previewSignal();
    void editViewSignal();
    void doubleViewSignal();
    void aboutSignal();
    void exitSignal();
    void exportPdfSignal();
    void printSignal();
    void spellCheckSignal(bool enabled);
    void spellLanguageSignal(const QString &language);
    void findSignal();
    void outlineSignal();
    void zoomInSignal();
    void zoomOutSignal();
    void zoomResetSignal();
    void shortcutsSignal();
    // Getting the work out: ODT, pandoc's formats, the clipboard.
    void exportOdtSignal();
    void mathSignal(bool on);
    void exportWithPandocSignal(PageExporter::Format format);
    void copyAsSignal(PageExporter::Copy kind);

public:
    // The Math entry shows `on` (it is remembered between runs).
    void showMath(bool on);
    // The spelling entries show these dictionaries (names to codes), with
    // `language` and `enabled` checked.
    void showSpelling(
        const QMap<QString, QString> &languages, const QString &language, bool enabled);

    // Whether the last documents come back at a start without a file.
    void showReopen(bool enabled);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QAction *createAction(const QString &text, const QString &shortcut = QString());
    void createExportEntries();
    void showPandocEntries();

    QAction *editViewAction;
    QAction *previewAction;
    QAction *doubleViewAction;
    QAction *openAction;
    QAction *newAction;
    QAction *closeAction;
    QAction *reopenAction;
    QAction *saveAction;
    QAction *saveAsAction;
    QAction *saveHtmlAction;
    QAction *aboutAction;
    QAction *exitAction;
    QAction *exportPdfAction;
    QAction *printAction;
    QAction *spellCheckAction;
    QMenu *languageMenu;
    QActionGroup *languageGroup;
    QAction *findAction;
    QAction *outlineAction;
    QAction *zoomInAction;
    QAction *zoomOutAction;
    QAction *zoomResetAction;
    QAction *shortcutsAction;
    QMenu *m_recentMenu;
    QAction *exportOdtAction;
    QAction *mathAction;
    QMenu *pandocMenu;
    QAction *pandocMissingAction;
    QMenu *copyMenu;
    QAction *copyHtmlAction;
    QAction *copyRichTextAction;
    AppFormatMenu *m_formatMenu;
};

#endif // APPSETUPMENU_H
