#ifndef APPSETTINGS_H
#define APPSETTINGS_H

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class QSettings;
class QVariant;

// What the program keeps between runs, in the user's configuration folder
// (one file, filed under the names AppIdentity registers). A file that is
// missing, unreadable or written by a newer version leaves every value at
// its default; the log says why. Every key of the file is read and written
// here, so that no part of the program writes into a newer version's file.
class AppSettings
{
public:
    enum class ViewMode
    {
        Double,
        Editor,
        Preview
    };

    // The layout of the file; a file of a higher version is left alone.
    static constexpr int FormatVersion = 1;
    static constexpr int MaxRecentFiles = 10;
    static constexpr int MinReadingWidth = 40;
    static constexpr int MaxReadingWidth = 200;

    // Reads the file; false when it could not be used (the defaults stay).
    // Qt reports a damaged file only to the first reader after it changed:
    // call this before other code reads the settings.
    bool load();
    // Writes the window's and the view's values, unless the file belongs to
    // a newer version. The last folder and the recent files are written
    // where they change.
    void save() const;

    // The restored window size and place; invalid: the window fills the
    // screen as on a first start.
    QRect windowGeometry;
    bool windowMaximized = true;
    QList<int> splitterSizes;
    ViewMode viewMode = ViewMode::Double;
    // Zoom steps from the normal size, 0 being normal.
    int zoomStep = 0;
    // Newest first.
    QStringList recentFiles;
    // Math typeset in the preview and the exports.
    bool math = false;

    // Comfort for long writing: the look, the writing modes, the preview's
    // style (the numbers are AppComfort's choices).
    int theme = 0;
    bool focusMode = false;
    bool focusSentence = false;
    bool typewriter = false;
    bool readingWidthAlways = false;
    int readingWidth = 80;
    int previewStyle = 0;
    QString previewStyleFile;

    // The recent files alone, written at once: they outlast a crash.
    static void saveRecentFiles(const QStringList &files);
    // The Math setting alone, written at once as it is switched.
    static void saveMath(bool on);

    // The values below are read where they are used and written at once as
    // they change; a file that cannot be used gives the default.

    // Spell checking: on unless switched off; the dictionary's language
    // ("en_US"), empty until one is chosen.
    static bool spellingEnabled();
    static void saveSpellingEnabled(bool enabled);
    static QString spellingLanguage();
    static void saveSpellingLanguage(const QString &language);

    // The folder a file dialog was last answered in; empty when none was.
    static QString lastFolder();
    static void saveLastFolder(const QString &folder);

    // Brackets and quotes typed in pairs; off unless switched on.
    static bool typePairs();
    static void saveTypePairs(bool on);

    // The documents open at the last clean exit, each with its caret, and
    // whether a start without a file brings them back (on by default).
    struct KeptDocument
    {
        QString path;
        int caret = 0;
    };
    static bool reopenDocuments();
    static void saveReopenDocuments(bool on);
    static QVector<KeptDocument> keptDocuments();
    static void saveKeptDocuments(const QVector<KeptDocument> &documents);

private:
    void loadComfort(const QSettings &settings);
    // One value of a file this version may use; `fallback` otherwise.
    static QVariant value(const QString &key, const QVariant &fallback);
    // Writes one value unless the file belongs to a newer version.
    static void setValue(const QString &key, const QVariant &value);
};

#endif // APPSETTINGS_H
