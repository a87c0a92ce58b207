/*
 * Connects the Format menu to the editor. A chosen entry arrives in run(), which either calls the
 * editor's formatting object directly or goes through a helper that first gets an address, a file
 * or a table size. The pairing switch takes another path: setPairing() brings the editor and the
 * menu's mark to the same state, and the stored setting is read once at construction and written
 * when the user clicks the switch.
 */
#include "ui/app/appformatting.h"

#include "document/picturefiles.h"
#include "settings/appsettings.h"
#include "ui/app/filedialogs.h"
#include "ui/dialogs/tabledialog.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/characterpairing.h"
#include "ui/editor/markdownformatting.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace {

// The clipboard's text when it is one web or mail address.
QString clipboardAddress()
{
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    // Trimming has removed the outer whitespace, so a space or line break left here means more
    // than one word, not a lone address.
    if (text.isEmpty() || text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\n')))
        return QString();
    const QUrl url(text, QUrl::StrictMode);
    static const QStringList schemes {QStringLiteral("http"), QStringLiteral("https"),
        QStringLiteral("ftp"), QStringLiteral("mailto")};
    // The scheme has to be written out: "example.com" parses as a relative URL with an empty
    // scheme and is turned down.
    return url.isValid() && schemes.contains(url.scheme()) ? text : QString();
}

} // namespace

AppFormatting::AppFormatting(AppFormatMenu *menu, BppMarkDown *editor,
    std::function<QString()> documentPath, QObject *parent)
    : QObject(parent)
    , menu(menu)
    , editor(editor)
    , documentPath(std::move(documentPath))
{
    connect(menu, &AppFormatMenu::commandSignal, this, &AppFormatting::run);
    // Saving happens here and not in setPairing(), so applying the stored value at startup does
    // not write it back.
    connect(menu, &AppFormatMenu::pairingSignal, this, [this](bool enabled) {
        setPairing(enabled);
        AppSettings::saveTypePairs(enabled);
    });
    setPairing(AppSettings::typePairs());
}

void AppFormatting::setPairing(bool enabled)
{
    editor->pairing()->setEnabled(enabled);
    menu->showPairing(enabled);
}

void AppFormatting::run(AppFormatMenu::Command command)
{
    using Command = AppFormatMenu::Command;
    using Span = MarkdownFormatting::Span;
    using Lines = MarkdownFormatting::Lines;
    MarkdownFormatting *formatting = editor->formatting();
    switch (command) {
    case Command::Bold:
        return formatting->toggleSpan(Span::Bold);
    case Command::Italic:
        return formatting->toggleSpan(Span::Italic);
    case Command::Code:
        return formatting->toggleSpan(Span::Code);
    case Command::Strikethrough:
        return formatting->toggleSpan(Span::Strikethrough);
    case Command::HeadingUp:
        return formatting->changeHeadingLevel(1);
    case Command::HeadingDown:
        return formatting->changeHeadingLevel(-1);
    case Command::Bullets:
        return formatting->toggleLines(Lines::Bullets);
    case Command::Numbers:
        return formatting->toggleLines(Lines::Numbers);
    case Command::Quote:
        return formatting->toggleLines(Lines::Quote);
    case Command::CodeBlock:
        return formatting->toggleCodeBlock();
    case Command::Link:
        return insertLink();
    case Command::Picture:
        return insertPicture();
    case Command::Rule:
        return formatting->insertRule();
    case Command::Table:
        return insertTable();
    }
}

void AppFormatting::insertLink()
{
    // Without a usable address on the clipboard this passes an empty string, and the link command
    // still runs.
    editor->formatting()->insertLink(clipboardAddress());
}

void AppFormatting::insertPicture()
{
    const QString document = documentPath();
    const QString picture = FileDialogs(document).askPicture();
    // An empty path means no picture was chosen, and the text stays as it is.
    if (!picture.isEmpty())
        editor->formatting()->insertPicture(PictureFiles::linkTarget(document, picture));
}

void AppFormatting::insertTable()
{
    TableDialog dialog(editor->window());
    // The size is read only after the dialog was accepted; closing it any other way inserts
    // nothing.
    if (dialog.exec() == QDialog::Accepted)
        editor->formatting()->insertTable(dialog.rows(), dialog.columns());
}
