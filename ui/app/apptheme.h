#ifndef APPTHEME_H
#define APPTHEME_H

#include "ui/preview/previewstyle.h"

#include <QObject>
#include <QPalette>

class AppSplitter;

// The program's look: light, dark or as the desktop's colours are, over the
// window, its menu and dialogs, the editor with its Markdown colours, and
// the preview, whose style is chosen apart. Switching repaints in place:
// nothing is loaded again. Exports and paper stay light.
class AppTheme : public QObject
{
    Q_OBJECT

public:
    enum class Choice
    {
        Light,
        Dark,
        System
    };

    enum class Preview
    {
        AsTheme,
        Classic,
        GitHub,
        Dark,
        File
    };

    AppTheme(AppSplitter *splitter, QObject *parent = nullptr);

    void setChoice(Choice choice);
    Choice choice() const { return m_choice; }
    bool isDark() const;
    // `file` is the user's style sheet for Preview::File.
    void setPreview(Preview preview, const QString &file = QString());
    Preview preview() const { return m_preview; }
    QString previewFile() const { return m_previewFile; }

    // Whether the desktop's own colours are dark, as Qt found them at start.
    static bool systemIsDark();

signals:
    // A note for the status band: a style sheet file that is not used.
    void noteSignal(const QString &note);

private:
    void applyLooks();
    void applyPreview();

    AppSplitter *splitter;
    Choice m_choice = Choice::Light;
    Preview m_preview = Preview::AsTheme;
    QString m_previewFile;
    // The looks last applied; -1 before the first time.
    int appliedDark = -1;
};

#endif // APPTHEME_H
