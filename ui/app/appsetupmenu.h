#ifndef APPSETUPMENU_H
#define APPSETUPMENU_H

#include <QMenu>

// The command menu behind the title bar's setup button. It carries out
// nothing itself: every entry ends in one of its signals.
class AppSetupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit AppSetupMenu(QWidget *parent = nullptr);

    // The submenu of the documents opened or saved last.
    QMenu *recentMenu() const { return m_recentMenu; }

signals:
    void setupMenuShowSignal();
    void openFileSignal();
    void saveHtmlSignal();
    void saveMarkdownSignal();
    void saveAsSignal();
    void previewSignal();
    void editViewSignal();
    void doubleViewSignal();
    void aboutSignal();
    void exitSignal();
    void findSignal();
    void outlineSignal();
    void zoomInSignal();
    void zoomOutSignal();
    void zoomResetSignal();
    void shortcutsSignal();

public slots:
    void openFileSlots();
    void saveAsSlots();
    void saveHtmlSlots();
    void saveMarkdownSlots();
    void previewSlots();
    void editViewSlots();
    void doubleViewSlots();
    void aboutSlots();
    void exitSlots();
    void findSlots();
    void outlineSlots();
    void zoomInSlots();
    void zoomOutSlots();
    void zoomResetSlots();
    void shortcutsSlots();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QAction *createAction(const QString &text, const QString &shortcut = QString());

    QAction *editViewAction;
    QAction *previewAction;
    QAction *doubleViewAction;
    QAction *openAction;
    QAction *saveAction;
    QAction *saveAsAction;
    QAction *saveHtmlAction;
    QAction *aboutAction;
    QAction *exitAction;
    QAction *findAction;
    QAction *outlineAction;
    QAction *zoomInAction;
    QAction *zoomOutAction;
    QAction *zoomResetAction;
    QAction *shortcutsAction;
    QMenu *m_recentMenu;
};

#endif // APPSETUPMENU_H
