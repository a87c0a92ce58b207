#ifndef WINDOWFIXTURE_H
#define WINDOWFIXTURE_H

#include "ui/app/appui.h"

#include <QLabel>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class AppSetupMenu;
class BppMarkDown;
class FileInfo;
class ModalAnswerer;
class Mount;
class QWebView;

// The main window over a temporary folder of its own, driven the way a user
// drives it: shortcuts, menu entries and drops, with the dialogs answered.
// Each test function gets a fresh window and folder; a dialog that a test
// did not answer fails it. Test classes derive from it and reach its parts
// and helpers directly.
class WindowFixture : public QObject
{
    Q_OBJECT

public:
    WindowFixture();
    ~WindowFixture() override;

    // Where the document stands when a command starts. The files live in
    // the subfolder "doc", so that a test can take the folder away.
    enum class Start
    {
        NewEmpty,
        NewText,
        FileSaved,
        FileDropped,
        FileChanged,
        FileChangedFolderGone
    };

    enum class Pane
    {
        Editor,
        Preview
    };

    static const QString DocText;
    static const QString TypedText;
    static const QString OtherText;
    static const QByteArray BehindTheBack;
    static const QString Untitled;

    // The exit code a command's main loop ends with when the program was
    // not asked to end.
    static constexpr int StillRunning = 77;

private slots:
    void init();
    void cleanup();

protected:
    template <typename T> T *part(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    BppMarkDown *editor() const;
    QWebView *browser() const;
    AppSetupMenu *menu() const;
    FileInfo *record() const;
    QString title() const { return part<QLabel>("app_dock_bar_name_text_label")->text(); }
    // The whole path of the document, in the title's tooltip.
    QString titleTip() const { return part<QLabel>("app_dock_bar_name_text_label")->toolTip(); }
    // The title of the saved document `file`: its name.
    static QString titleOf(const QString &file);
    QString previewText() const;
    QString path(const QString &name) const;

    void write(const QString &name, const QByteArray &bytes);
    void type(const QString &text);
    void showWindow();
    void press(const QString &keys);
    void run(const QString &command);
    void runAnswering(const QString &command, const QStringList &steps);
    void dropOn(Pane pane, const QList<QUrl> &urls);
    void openDocument(const QString &name);
    void prepare(Start start, const QString &doc = QStringLiteral("doc/doc.md"));
    QStringList disk() const;
    QStringList recordState() const;

    static int runInMainLoop(const std::function<void()> &command);
    static QList<bool> exitAnswers(const QSignalSpy &spy);
    static QStringList without(QStringList listing, const QStringList &names);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AppUi> window;
    std::vector<std::unique_ptr<Mount>> mounts;

private:
    // Takes any dialog that a test did not expect.
    std::unique_ptr<ModalAnswerer> unexpected;
};

Q_DECLARE_METATYPE(WindowFixture::Start)
Q_DECLARE_METATYPE(WindowFixture::Pane)

#endif // WINDOWFIXTURE_H
