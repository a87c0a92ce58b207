/*
 * Turns two choices, the program's theme and the preview's style, into a palette, a style sheet,
 * editor colours and a page style. setChoice() applies both the looks and the preview, since the
 * preview may follow the theme; setPreview() touches the preview alone. Both paths rest on
 * isDark(), which for the system choice judges the palette remembered from before the first
 * change.
 */
#include "ui/app/apptheme.h"

#include "ui/app/appsplitter.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/markdownhighlighter.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QWebView>

namespace {

// Used for the palette, the editor and the dark preview page alike, so the panes match.
const QColor DarkBase(30, 31, 34);
const QColor DarkWindow(43, 45, 48);
const QColor DarkText(212, 212, 212);

// The palette the program started with: the desktop's.
const QPalette &systemPalette()
{
    // Read on the first call only; later calls return the same palette even after the dark one is
    // set.
    static const QPalette palette = QApplication::palette();
    return palette;
}

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, DarkWindow);
    palette.setColor(QPalette::WindowText, DarkText);
    palette.setColor(QPalette::Base, DarkBase);
    palette.setColor(QPalette::AlternateBase, DarkWindow);
    palette.setColor(QPalette::ToolTipBase, DarkWindow);
    palette.setColor(QPalette::ToolTipText, DarkText);
    palette.setColor(QPalette::Text, DarkText);
    palette.setColor(QPalette::Button, QColor(60, 63, 65));
    palette.setColor(QPalette::ButtonText, DarkText);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Link, QColor(108, 182, 255));
    palette.setColor(QPalette::Highlight, QColor(47, 101, 202));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(122, 125, 128));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(122, 125, 128));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(122, 125, 128));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(122, 125, 128));
    return palette;
}

// A sheet that cannot be opened counts as empty.
QString styleSheet(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

AppTheme::AppTheme(AppSplitter *splitter, QObject *parent)
    : QObject(parent)
    , splitter(splitter)
{
    // Called for its effect: it stores the palette before applyLooks() can replace it.
    systemPalette();
}

bool AppTheme::systemIsDark()
{
    // Lightness runs from 0 to 255; a window colour like DarkWindow comes to about 45 and counts
    // as dark.
    return systemPalette().color(QPalette::Window).lightness() < 128;
}

bool AppTheme::isDark() const
{
    return m_choice == Choice::Dark || (m_choice == Choice::System && systemIsDark());
}

void AppTheme::setChoice(Choice choice)
{
    m_choice = choice;
    applyLooks();
    applyPreview();
}

void AppTheme::setPreview(Preview preview, const QString &file)
{
    m_preview = preview;
    // Other styles leave the last file's path as it was.
    if (preview == Preview::File)
        m_previewFile = file;
    applyPreview();
}

// The application's style sheet is replaced only when the looks change:
// every widget takes it again.
void AppTheme::applyLooks()
{
    const bool dark = isDark();
    // Going from System to Dark on a dark desktop changes the choice but not the looks, so it ends
    // here.
    if (int(dark) == appliedDark)
        return;
    appliedDark = dark;
    QString sheet = styleSheet(QStringLiteral(":/qss/default"));
    // Appended after the default sheet, so its rules win where both are equally specific.
    if (dark)
        sheet += styleSheet(QStringLiteral(":/qss/dark"));
    BppMarkDown *editor = splitter->markdownEditor();
    editor->setFontHeld(true);
    QApplication::setPalette(dark ? darkPalette() : systemPalette());
    qApp->setStyleSheet(sheet);
    editor->setFontHeld(false);

    if (dark)
        editor->setColours(QColor(44, 46, 52), QColor(133, 136, 140), DarkBase);
    else
        editor->setColours(QColor(240, 240, 255), Qt::black, Qt::white);
    editor->highlighter()->setDark(dark);
}

void AppTheme::applyPreview()
{
    PreviewStyle::Style style = PreviewStyle::Style::Classic;
    switch (m_preview) {
    case Preview::AsTheme:
        style = isDark() ? PreviewStyle::Style::Dark : PreviewStyle::Style::Classic;
        break;
    case Preview::Classic:
        break;
    case Preview::GitHub:
        style = PreviewStyle::Style::GitHub;
        break;
    case Preview::Dark:
        style = PreviewStyle::Style::Dark;
        break;
    case Preview::File:
        style = PreviewStyle::Style::File;
        break;
    }
    QString problem;
    QUrl sheet = PreviewStyle::sheet(style, m_previewFile, &problem);
    // A file that cannot be used leaves the theme's own style.
    if (!problem.isEmpty()) {
        // From here on `style` is the fallback, so the page background below fits it too.
        style = isDark() ? PreviewStyle::Style::Dark : PreviewStyle::Style::Classic;
        sheet = PreviewStyle::sheet(style);
    }
    // A user's file gets the background of the theme; GitHub keeps white even under the dark
    // theme.
    const bool darkPage
        = style == PreviewStyle::Style::Dark || (style == PreviewStyle::Style::File && isDark());
    PreviewStyle::apply(splitter->previewView(), sheet, darkPage ? DarkBase : QColor(Qt::white));
    // `problem` still holds the first attempt's text, as the fallback call was given no pointer to
    // it. The note comes again with each setChoice() while the file stays unusable.
    if (!problem.isEmpty())
        emit noteSignal(
            QObject::tr("The style sheet %1 is not used: %2. The preview keeps its own style.")
                .arg(QFileInfo(m_previewFile).fileName(), problem));
}
