// The file commands' dialogs as the user meets them: the folder each starts
// in, what its name field holds, the folder kept for the next start, and the
// extension Save To Html completes. Real dialogs on real folders; the
// settings live in a temporary folder, never in the user's.
#include "modalanswerer.h"
#include "settings/appidentity.h"
#include "ui/app/apptranslation.h"
#include "ui/app/filedialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startFolderAndName_data();
    void startFolderAndName();
    void lastFolderKeptAcrossStarts();
    void openDialogInTheUsersLanguage_data();
    void openDialogInTheUsersLanguage();
    void htmlExtension_data();
    void htmlExtension();

private:
    QString path(const QString &relative) const { return work->filePath(relative); }

    QTemporaryDir config;
    std::unique_ptr<QTemporaryDir> work;
};

namespace {

const QString LastFolderKey = QStringLiteral("files/lastFolder");

// What a dialog showed when it opened.
struct Shown
{
    QString title;
    QString folder;
    QString name;
};

// Runs `ask` and looks at the dialog it opens, then answers it with
// `typed` (empty: cancels). `beforeReturn` runs just before the answer, when
// nothing can come between it and the dialog's accept.
QString answerDialog(const std::function<QString()> &ask, Shown *shown,
    const QString &typed = QString(), const std::function<void()> &beforeReturn = nullptr)
{
    ModalAnswerer::onNext([shown, typed, beforeReturn](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (shown)
            *shown = {dialog->windowTitle(), dialog->directory().absolutePath(), edit->text()};
        if (typed.isEmpty()) {
            dialog->reject();
            return;
        }
        if (beforeReturn)
            beforeReturn();
        ModalAnswerer::typeFileName(dialog, typed);
    });
    return ask();
}

} // namespace

void TestFileDialogs::initTestCase()
{
    QVERIFY(config.isValid());
    AppIdentity::registerNames();
    // Before any QSettings exists: the program's own settings file, under a
    // temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
}

void TestFileDialogs::init()
{
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    QVERIFY(QDir(work->path()).mkpath(QStringLiteral("doc")));
    QVERIFY(QDir(work->path()).mkpath(QStringLiteral("last")));
    QSettings().remove(LastFolderKey);
}

void TestFileDialogs::startFolderAndName_data()
{
    // "doc/notes.md" in an existing folder, "gone/notes.md" in a missing
    // one, or no document; the last folder likewise.
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the document's folder first") << "doc/notes.md"
                                                 << "last"
                                                 << "doc";
    QTest::newRow("a new document: the last folder used") << ""
                                                          << "last"
                                                          << "last";
    QTest::newRow("the document's folder gone: the last folder") << "gone/notes.md"
                                                                 << "last"
                                                                 << "last";
    QTest::newRow("nothing remembered: home") << ""
                                              << ""
                                              << "~";
    QTest::newRow("the last folder gone: home") << ""
                                                << "gone"
                                                << "~";
    QTest::newRow("both gone: home") << "gone/notes.md"
                                     << "gone"
                                     << "~";
}

void TestFileDialogs::startFolderAndName()
{
    QFETCH(QString, document);
    QFETCH(QString, last);
    QFETCH(QString, expected);

    if (!last.isEmpty())
        QSettings().setValue(LastFolderKey, path(last));
    const QString documentPath = document.isEmpty() ? QString() : path(document);
    const QString folder = expected == QLatin1String("~") ? QDir::homePath() : path(expected);
    const FileDialogs dialogs(documentPath);
    QCOMPARE(dialogs.startFolder(), folder);

    // Open and a new document's Save propose nothing; Save As the
    // document's name, Save To Html that name as a page.
    const bool named = !document.isEmpty();
    const struct
    {
        std::function<QString()> ask;
        QString title;
        QString name;
    } asks[] = {
        {[&]() { return dialogs.askOpen(); }, QStringLiteral("Open"), QString()},
        {[&]() { return dialogs.askSaveMarkdown(); }, QStringLiteral("Save as markdown file"),
            QString()},
        {[&]() { return dialogs.askSaveAs(); }, QStringLiteral("Save as"),
            named ? QStringLiteral("notes.md") : QString()},
        {[&]() { return dialogs.askSaveHtml(); }, QStringLiteral("Save as html file"),
            named ? QStringLiteral("notes.html") : QString()},
    };
    for (const auto &ask : asks) {
        Shown shown;
        QCOMPARE(answerDialog(ask.ask, &shown), QString());
        QCOMPARE(shown.title, ask.title);
        QCOMPARE(shown.folder, folder);
        QCOMPARE(shown.name, ask.name);
    }
    // A cancelled dialog remembers nothing.
    QCOMPARE(QSettings().value(LastFolderKey).toString(), last.isEmpty() ? QString() : path(last));
}

void TestFileDialogs::lastFolderKeptAcrossStarts()
{
    const QString chosen = path(QStringLiteral("last/picked.md"));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QCOMPARE(
        answerDialog([]() { return FileDialogs(QString()).askOpen(); }, nullptr, chosen), chosen);
    // On disk, where the next start reads it.
    QSettings settings;
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
    QVERIFY(QFileInfo(settings.fileName()).absoluteFilePath().startsWith(config.path()));
    QSettings reread(settings.fileName(), QSettings::NativeFormat);
    QCOMPARE(reread.value(LastFolderKey).toString(), path(QStringLiteral("last")));

    Shown shown;
    answerDialog([]() { return FileDialogs(QString()).askSaveAs(); }, &shown);
    QCOMPARE(shown.folder, path(QStringLiteral("last")));
}

void TestFileDialogs::openDialogInTheUsersLanguage_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("filters");
    QTest::newRow("English") << false << "Cancel"
                             << QStringList {"Markdown files (*.md *.markdown *.mdown *.mkd)",
                                    "Text files (*.txt)", "All files (*)"};
    QTest::newRow("Chinese") << true << "取消"
                             << QStringList {"Markdown 文件 (*.md *.markdown *.mdown *.mkd)",
                                    "文本文件 (*.txt)", "所有文件 (*)"};
}

// Open offers Markdown, text and all files; its own words and Qt's come in
// the program's language, as the program loads them.
void TestFileDialogs::openDialogInTheUsersLanguage()
{
    QFETCH(bool, chinese);
    QFETCH(QString, cancel);
    QFETCH(QStringList, filters);
    const QString folder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(chinese ? QStringLiteral(NODREL_BUILD_DIR) : work->path()));
    QTranslator program;
    QTranslator qt;
    QCOMPARE(AppTranslation::load(program), chinese);
    // English needs none; a locale may still have one (qt_en).
    QVERIFY(AppTranslation::loadQt(qt, program) || !chinese);
    QVERIFY(QDir::setCurrent(folder));
    qApp->installTranslator(&program);
    qApp->installTranslator(&qt);

    QStringList buttons;
    QStringList offered;
    ModalAnswerer::onNext([&](QWidget *modal) {
        for (const QAbstractButton *button : modal->findChildren<QAbstractButton *>())
            buttons << button->text();
        if (auto *types = modal->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
            for (int i = 0; i < types->count(); ++i)
                offered << types->itemText(i);
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QCOMPARE(FileDialogs(QString()).askOpen(), QString());
    qApp->removeTranslator(&qt);
    qApp->removeTranslator(&program);
    QVERIFY2(buttons.contains(cancel), qPrintable(buttons.join(QLatin1Char('|'))));
    QCOMPARE(offered, filters);
}

void TestFileDialogs::htmlExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("no extension: .html added") << "page"
                                               << ""
                                               << "doc/page.html";
    QTest::newRow(".htm kept") << "page.htm"
                               << ""
                               << "doc/page.htm";
    QTest::newRow("another extension kept") << "page.txt"
                                            << ""
                                            << "doc/page.txt";
    QTest::newRow("a path through a folder with a dot") << "@/a.b/page"
                                                        << ""
                                                        << "a.b/page.html";
    // The question names the file that would be replaced: page.html.
    QTest::newRow("no extension, page.html exists: asked first") << "page"
                                                                 << "doc/page.html"
                                                                 << "doc/page.html";
}

void TestFileDialogs::htmlExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(QString, chosen);

    QVERIFY(QDir(work->path()).mkpath(QStringLiteral("a.b")));
    if (typed.startsWith(QLatin1Char('@')))
        typed = work->path() + typed.mid(1);
    bool asked = false;
    std::function<void()> answerReplace;
    if (!existing.isEmpty()) {
        QFile file(path(existing));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The replace question comes from inside the dialog's accept.
        answerReplace = [&asked]() {
            ModalAnswerer::onNext([&asked](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                asked = box && box->text().contains(QLatin1String("page.html"));
                if (asked)
                    box->button(QMessageBox::Yes)->click();
                else
                    modal->close();
            });
        };
    }
    const FileDialogs dialogs(path(QStringLiteral("doc/notes.md")));
    QCOMPARE(answerDialog([&]() { return dialogs.askSaveHtml(); }, nullptr, typed, answerReplace),
        path(chosen));
    QCOMPARE(asked, !existing.isEmpty());
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
