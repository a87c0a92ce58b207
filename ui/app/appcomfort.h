#ifndef APPCOMFORT_H
#define APPCOMFORT_H

#include "ui/app/apptheme.h"

#include <QObject>

class AppSettings;
class AppSetupMenu;
class AppSplitter;
class QAction;
class QActionGroup;
class QMenu;

// Comfort for long writing, as the command menu offers it: the theme and
// the preview's style, full screen, focus mode, typewriter scrolling and
// the reading width. Its entries form one block of the menu.
class AppComfort : public QObject
{
    Q_OBJECT

public:
    AppComfort(AppSetupMenu *menu, AppSplitter *splitter, QObject *parent = nullptr);

    AppTheme *theme() const { return m_theme; }
    QAction *fullScreenAction() const { return fullScreen; }

    // Settings from the last run; full screen is not among them.
    void restore(const AppSettings &settings);
    void keep(AppSettings &settings) const;

    // The reading width in every view, not only the editor's own.
    void setReadingWidthAlways(bool always);
    void setFocusMode(bool on);
    void setFocusSentence(bool sentence);
    void setTypewriter(bool on);
    void setTheme(AppTheme::Choice choice);
    void setPreviewStyle(AppTheme::Preview preview, const QString &file = QString());

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addCheckable(
        QMenu *menu, QAction *before, const QString &text, const QString &shortcut = QString());
    QActionGroup *addChoices(QMenu *menu, const QStringList &texts);
    void chooseStyleSheet();
    void applyReadingWidth();
    void showChoices();

    AppSplitter *splitter;
    AppTheme *m_theme;
    QAction *fullScreen;
    QAction *focusMode;
    QAction *typewriter;
    QAction *readingWidthAlways;
    QActionGroup *themes;
    QActionGroup *focusUnits;
    QActionGroup *previewStyles;
    int readingWidth = 80;
};

#endif // APPCOMFORT_H
