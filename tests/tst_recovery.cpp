// Unsaved work outlives the program: kept in a recovery file after a pause
// and on SIGTERM, removed once saved or given up, offered back at the next
// start; a logout asks like Exit.
#include "document/fileinfo.h"
#include "document/recoveryfile.h"
#include "document/recoverykeeper.h"
#include "testsupport.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appui.h"
#include "ui/editor/bppmarkdown.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keptAfterAPauseInTyping();
    void removedWhenSavedOrGivenUp_data();
    void removedWhenSavedOrGivenUp();
    void offeredAtTheNextStart_data();
    void offeredAtTheNextStart();
    void logoutAsksLikeExit_data();
    void logoutAsksLikeExit();
    void signalToTheRealProgramKeepsTheText_data();
    void signalToTheRealProgramKeepsTheText();

private:
    BppMarkDown *editor() const
    {
        return window->findChild<BppMarkDown *>(QStringLiteral("app_splitter_markdown"));
    }
    AppSplitter *splitter() const
    {
        return window->findChild<AppSplitter *>(QStringLiteral("app_window_name_splitter"));
    }
    QString title() const
    {
        return window->findChild<QLabel *>(QStringLiteral("app_dock_bar_name_text_label"))->text();
    }
    QString path(const QString &name) const { return dir->filePath(name); }
    QString recoveryFolder() const { return QFileInfo(RecoveryFile::ownPath()).absolutePath(); }
    void openDocument(const QByteArray &bytes);
    void type(const QString &text);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QTemporaryDir> data;
    std::unique_ptr<AppUi> window;
};

namespace {

// Clicks `button` ("yes", "no", "cancel", "close") of the next question
// box and hands back its text.
void answerNext(const QString &button, QString *asked)
{
    TestSupport::onNextModal([button, asked](QWidget *modal) {
        if (auto *label = modal->findChild<QLabel *>(QStringLiteral("dialog_message_text_label")))
            *asked = label->text();
        const QString name = button == QLatin1String("close")
            ? QStringLiteral("dialog_message_title_close_button")
            : QStringLiteral("dialog_message_%1_button").arg(button);
        if (auto *target = modal->findChild<QAbstractButton *>(name))
            target->click();
    });
}

QJsonObject readRecovery(const QString &file)
{
    return QJsonDocument::fromJson(TestSupport::readBytes(file)).object();
}

// A process id that no running process has.
qint64 deadPid()
{
    for (qint64 pid = 4000000; pid > 1000; --pid) {
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return pid;
    }
    return -1;
}

const QString KeepQuestion = QStringLiteral("Restore the text not saved last time ?");

} // namespace

void TestRecovery::init()
{
    dir = std::make_unique<QTemporaryDir>();
    data = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid() && data->isValid());
    // The application data folder, and with it every recovery file, lives
    // in the test's own folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data->path()));
    QVERIFY(RecoveryFile::ownPath().startsWith(data->path()));
    window = std::make_unique<AppUi>();
    // Exit's answer is looked at, not acted on.
    QObject::disconnect(window->appProxy(), &AppProxy::exitSignals, window.get(), nullptr);
}

void TestRecovery::cleanup()
{
    window.reset();
    data.reset();
    dir.reset();
}

void TestRecovery::openDocument(const QByteArray &bytes)
{
    QFile file(path(QStringLiteral("doc.md")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    TestSupport::onNextModal([this](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        edit->setText(path(QStringLiteral("doc.md")));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    window->appProxy()->openFileSlots();
    QCOMPARE(window->appProxy()->fileInfo()->markdownPath(), path(QStringLiteral("doc.md")));
}

void TestRecovery::type(const QString &text)
{
    editor()->moveCursor(QTextCursor::End);
    TestSupport::typeInto(editor(), text);
}

void TestRecovery::keptAfterAPauseInTyping()
{
    openDocument("# Doc\n");
    type(QStringLiteral("more"));
    const QString file = RecoveryFile::ownPath();
    // Not on the typing path: nothing is written while typing goes on.
    QVERIFY(!QFile::exists(file));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), RecoveryKeeper::PauseMs + 3000);
    // Only for the user: it holds whatever they typed.
    QVERIFY(!(QFile::permissions(file)
        & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
    const QJsonObject kept = readRecovery(file);
    QCOMPARE(kept.value(QStringLiteral("text")).toString(), QStringLiteral("# Doc\nmore"));
    QCOMPARE(kept.value(QStringLiteral("path")).toString(), path(QStringLiteral("doc.md")));
    // Never in or over the document itself.
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc.md"))), QByteArray("# Doc\n"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"doc.md"});

    // Undoing back to the saved text leaves nothing to keep.
    for (int i = 0; i < 4 && splitter()->isModified(); ++i)
        editor()->undo();
    QVERIFY(!splitter()->isModified());
    QTRY_VERIFY(!QFile::exists(file));
}

void TestRecovery::removedWhenSavedOrGivenUp_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("kept");

    QTest::newRow("Save") << "save" << false;
    QTest::newRow("Exit answered No") << "no" << false;
    QTest::newRow("Exit answered Cancel") << "cancel" << true;
    QTest::newRow("Exit answered Yes") << "yes" << false;
}

void TestRecovery::removedWhenSavedOrGivenUp()
{
    QFETCH(QString, how);
    QFETCH(bool, kept);

    openDocument("# Doc\n");
    type(QStringLiteral("more"));
    const QString file = RecoveryFile::ownPath();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), RecoveryKeeper::PauseMs + 3000);

    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    QString asked;
    if (how == QLatin1String("save")) {
        window->appProxy()->saveMarkdownSlots();
    } else {
        answerNext(how, &asked);
        window->appProxy()->exitSlots();
        QCOMPARE(asked, QStringLiteral("Do you want to save the current file ?"));
    }
    QCOMPARE(QFile::exists(file), kept);
    // A pending pause does not bring it back.
    QTest::qWait(RecoveryKeeper::PauseMs + 500);
    QCOMPARE(QFile::exists(file), kept);
}

void TestRecovery::offeredAtTheNextStart_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("withPath");

    QTest::newRow("Yes, a document with a file") << "yes" << true;
    QTest::newRow("Yes, a new document") << "yes" << false;
    QTest::newRow("No") << "no" << true;
    QTest::newRow("question closed") << "close" << true;
}

void TestRecovery::offeredAtTheNextStart()
{
    QFETCH(QString, answer);
    QFETCH(bool, withPath);

    const QString doc = path(QStringLiteral("doc.md"));
    QFile file(doc);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("on disk\r\n");
    file.close();
    const qint64 pid = deadPid();
    QVERIFY(pid > 0);
    const QString left = recoveryFolder() + QStringLiteral("/recovery-%1.json").arg(pid);
    RecoveryFile::Content content;
    content.text = QStringLiteral("kept text\nsecond line");
    content.documentPath = withPath ? doc : QString();
    content.format.lineEnd = TextFormat::LineEnd::CRLF;
    QString reason;
    QVERIFY2(RecoveryFile::write(left, content, &reason), qPrintable(reason));
    // The recovery file of a program that still runs is not offered.
    const QString running = recoveryFolder() + QStringLiteral("/recovery-1.json");
    QVERIFY(RecoveryFile::write(running, content, &reason));

    QString asked;
    answerNext(answer, &asked);
    window->appProxy()->offerRecoverySlots();
    QCOMPARE(asked, KeepQuestion);
    QVERIFY(QFile::exists(running));

    if (answer == QLatin1String("yes")) {
        QCOMPARE(editor()->toPlainText(), content.text);
        QVERIFY(splitter()->isModified());
        QCOMPARE(title(),
            QStringLiteral("*%1 - Nodrel").arg(withPath ? doc : QStringLiteral("undefine")));
        QVERIFY(!QFile::exists(left));
        // This run keeps it from now on.
        QCOMPARE(readRecovery(RecoveryFile::ownPath()).value(QStringLiteral("text")).toString(),
            content.text);
        if (withPath) {
            // Saved as the document it was: its file, its line ends.
            window->appProxy()->saveMarkdownSlots();
            QCOMPARE(TestSupport::readBytes(doc), QByteArray("kept text\r\nsecond line"));
            QVERIFY(!QFile::exists(RecoveryFile::ownPath()));
        }
        return;
    }
    QVERIFY(editor()->toPlainText().isEmpty());
    QCOMPARE(QFile::exists(left), answer == QLatin1String("close"));
    QCOMPARE(TestSupport::readBytes(doc), QByteArray("on disk\r\n"));
}

void TestRecovery::logoutAsksLikeExit_data()
{
    QTest::addColumn<bool>("mayAsk");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("kept");

    QTest::newRow("Cancel stops the logout") << true << "cancel" << false << true;
    QTest::newRow("No lets it go on, nothing kept") << true << "no" << true << false;
    QTest::newRow("Yes saves") << true << "yes" << true << false;
    QTest::newRow("no question allowed") << false << "" << true << true;
}

void TestRecovery::logoutAsksLikeExit()
{
    QFETCH(bool, mayAsk);
    QFETCH(QString, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, kept);

    openDocument("# Doc\n");
    type(QStringLiteral("more"));
    QString asked;
    if (mayAsk)
        answerNext(answer, &asked);
    QCOMPARE(window->appProxy()->settleForLogout(mayAsk), goesOn);
    if (mayAsk)
        QCOMPARE(asked, QStringLiteral("Do you want to save the current file ?"));
    // Kept at once when the session ends without asking; after the usual
    // pause when the program goes on.
    QTRY_COMPARE_WITH_TIMEOUT(
        QFile::exists(RecoveryFile::ownPath()), kept, RecoveryKeeper::PauseMs + 3000);
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc.md"))),
        answer == QLatin1String("yes") ? QByteArray("# Doc\nmore") : QByteArray("# Doc\n"));
}

void TestRecovery::signalToTheRealProgramKeepsTheText_data()
{
    QTest::addColumn<int>("number");

    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// The real program, typed into through the X server, ended by the signal
// well before the pause would have kept the text.
void TestRecovery::signalToTheRealProgramKeepsTheText()
{
    QFETCH(int, number);

    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb"))
        QSKIP("needs an X display (scripts/run-tests.sh starts one)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool to type into the program");
    window.reset();

    QProcess nodrel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data->path());
    nodrel.setProcessEnvironment(environment);
    nodrel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    nodrel.start(QStringLiteral(NODREL_BUILD_DIR "/nodrel"), QStringList());
    QVERIFY(nodrel.waitForStarted());

    auto xdotool = [](const QStringList &arguments) {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(10000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--class"), QStringLiteral("nodrel")})
                                  .isEmpty(),
        30000);
    // The window fills the screen; the editor is its left half.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("400"), QStringLiteral("400"),
        QStringLiteral("click"), QStringLiteral("1")});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
        QStringLiteral("kept on signal")});

    // Under the program's own organisation and application names.
    const QString kept
        = data->path() + QStringLiteral("/Nodrel/Nodrel/recovery-%1.json").arg(nodrel.processId());
    QTest::qWait(300);
    QVERIFY(!QFile::exists(kept));
    QCOMPARE(::kill(pid_t(nodrel.processId()), number), 0);
    QVERIFY(nodrel.waitForFinished(10000));
    QCOMPARE(nodrel.exitStatus(), QProcess::NormalExit);
    QCOMPARE(nodrel.exitCode(), 0);
    QCOMPARE(readRecovery(kept).value(QStringLiteral("text")).toString(),
        QStringLiteral("kept on signal"));
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
