/*
 * Carries the program's state to and from the file that a default-built QSettings finds through
 * the registered organisation and application names. load() fills an AppSettings object and save()
 * writes most of it back, while the static functions read or write a single value on the spot
 * without touching an object. Each of them opens its own short-lived QSettings, so they share only
 * the stored keys. Every write first passes mayWrite(), which refuses a newer file and stamps the
 * format version; reads test isNewer() for themselves or, in load(), through problemWith().
 */
#include "settings/appsettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

// A first start has no settings yet: worth a line when looking for it
// (QT_LOGGING_RULES="nodrel.settings.debug=true"), never on a normal start.
Q_LOGGING_CATEGORY(lcSettings, "nodrel.settings", QtInfoMsg)

namespace {

// These texts are the file's layout: a renamed key makes the value stored under the old one
// unreachable, and the setting falls back to its default.
const QString VersionKey = QStringLiteral("version");
const QString GeometryKey = QStringLiteral("window/geometry");
const QString MaximizedKey = QStringLiteral("window/maximized");
const QString SplitterKey = QStringLiteral("window/splitterSizes");
const QString ViewModeKey = QStringLiteral("view/mode");
const QString ZoomKey = QStringLiteral("view/zoomStep");
const QString RecentKey = QStringLiteral("files/recent");
const QString ThemeKey = QStringLiteral("comfort/theme");
const QString FocusKey = QStringLiteral("comfort/focusMode");
const QString FocusSentenceKey = QStringLiteral("comfort/focusSentence");
const QString TypewriterKey = QStringLiteral("comfort/typewriter");
const QString ReadingWidthAlwaysKey = QStringLiteral("comfort/readingWidthAlways");
const QString ReadingWidthKey = QStringLiteral("comfort/readingWidth");
const QString PreviewStyleKey = QStringLiteral("comfort/previewStyle");
const QString PreviewStyleFileKey = QStringLiteral("comfort/previewStyleFile");
const QString MathKey = QStringLiteral("view/math");
const QString SpellingEnabledKey = QStringLiteral("spelling/enabled");
const QString SpellingLanguageKey = QStringLiteral("spelling/language");
const QString LastFolderKey = QStringLiteral("files/lastFolder");
const QString TypePairsKey = QStringLiteral("editor/typePairs");
const QString ReopenKey = QStringLiteral("session/reopen");
const QString DocumentsKey = QStringLiteral("session/documents");
// Relative to one entry of the DocumentsKey array, so it means nothing outside beginReadArray() or
// beginWriteArray().
const QString DocumentPathKey = QStringLiteral("path");
const QString DocumentCaretKey = QStringLiteral("caret");

// A file a newer version wrote may hold what this one cannot read back:
// it is neither used nor overwritten.
bool isNewer(const QSettings &settings)
{
    // A file without a version key counts as the current format. With FormatVersion at 1, a stored
    // 2 is newer, while a missing key or a stored 1 is not.
    return settings.value(VersionKey, AppSettings::FormatVersion).toInt()
        > AppSettings::FormatVersion;
}

// Why the file cannot be used, or an empty text when it can.
QString problemWith(const QSettings &settings)
{
    // The status comes before the version, because a file that failed to load cannot be relied on
    // to give its version.
    switch (settings.status()) {
    case QSettings::AccessError:
        return QStringLiteral("it cannot be read");
    case QSettings::FormatError:
        return QStringLiteral("it is not a settings file");
    case QSettings::NoError:
        break;
    }
    if (isNewer(settings))
        return QStringLiteral("a newer version wrote it (format %1)")
            .arg(settings.value(VersionKey).toString());
    return QString();
}

// One bad entry drops the whole list, since the remaining sizes would no longer line up with their
// panes: 300, -1 gives an empty list, while 300, 0 is kept.
QList<int> toSizes(const QVariant &value)
{
    QList<int> sizes;
    for (const QVariant &item : value.toList()) {
        bool ok = false;
        const int size = item.toInt(&ok);
        if (!ok || size < 0)
            return {};
        sizes.append(size);
    }
    return sizes;
}

// QSettings stores a list of variants as it is; a bare QList<int> would need stream operators
// registered for it.
QVariantList fromSizes(const QList<int> &sizes)
{
    QVariantList list;
    for (const int size : sizes)
        list.append(size);
    return list;
}

// Keeps the first of any duplicates, so the order survives: a, b, a becomes a, b. The cut to
// MaxRecentFiles comes last, so that empty and repeated entries do not use up places.
QStringList cleanRecent(const QStringList &files)
{
    QStringList clean;
    for (const QString &file : files) {
        if (!file.isEmpty() && !clean.contains(file))
            clean.append(file);
    }
    return clean.mid(0, AppSettings::MaxRecentFiles);
}

// A program that has not registered its names (a test of a part) keeps no
// settings.
bool hasNames()
{
    // Both are asked, but the organisation is the telling one: Qt falls back to the executable's
    // name for an unset application name once the application object exists.
    return !QCoreApplication::organizationName().isEmpty()
        && !QCoreApplication::applicationName().isEmpty();
}

} // namespace

// The choices are checked where they are used; only the width is bounded
// here, since no menu entry sets it.
void AppSettings::loadComfort(const QSettings &settings)
{
    // The fallbacks here repeat the member initialisers in the class; change both together, or a
    // missing key and an unused file will give different defaults.
    theme = settings.value(ThemeKey, 0).toInt();
    focusMode = settings.value(FocusKey, false).toBool();
    focusSentence = settings.value(FocusSentenceKey, false).toBool();
    typewriter = settings.value(TypewriterKey, false).toBool();
    readingWidthAlways = settings.value(ReadingWidthAlwaysKey, false).toBool();
    // A missing key gives 80, a stored 500 gives 200, and text that is no number reads as 0 and so
    // gives 40.
    readingWidth
        = qBound(MinReadingWidth, settings.value(ReadingWidthKey, 80).toInt(), MaxReadingWidth);
    previewStyle = settings.value(PreviewStyleKey, 0).toInt();
    previewStyleFile = settings.value(PreviewStyleFileKey).toString();
}

// Both early returns come before any member is assigned, so a false result leaves the object as it
// was. A file that does not exist yet is no failure: each key takes its fallback and the result is
// true.
bool AppSettings::load()
{
    if (!hasNames())
        return false;
    const QSettings settings;
    const QString problem = problemWith(settings);
    if (!problem.isEmpty()) {
        qWarning().noquote() << "Settings" << settings.fileName() << "not used:" << problem
                             << "- starting with the defaults";
        return false;
    }
    if (!QFileInfo::exists(settings.fileName()))
        qCDebug(lcSettings).noquote() << "No settings yet at" << settings.fileName();

    const QRect geometry = settings.value(GeometryKey).toRect();
    windowGeometry = geometry.isValid() ? geometry : QRect();
    windowMaximized = settings.value(MaximizedKey, true).toBool();
    splitterSizes = toSizes(settings.value(SplitterKey));
    // The mode is stored as its number, so reordering the enumerators changes what existing files
    // mean. The range check relies on Double being first and Preview last: a stored 7 or -1
    // becomes Double.
    const int mode = settings.value(ViewModeKey, int(ViewMode::Double)).toInt();
    viewMode = mode >= int(ViewMode::Double) && mode <= int(ViewMode::Preview) ? ViewMode(mode)
                                                                               : ViewMode::Double;
    // The zoom bounds the step itself.
    zoomStep = settings.value(ZoomKey, 0).toInt();
    recentFiles = cleanRecent(settings.value(RecentKey).toStringList());
    loadComfort(settings);
    math = settings.value(MathKey, false).toBool();
    return true;
}

namespace {

// Whether this program may write `settings`: a broken file is replaced by
// good values, a newer one is kept. Marks what it writes with our version.
bool mayWrite(QSettings &settings)
{
    // Only a file that was read without error can prove itself newer, hence the status test first.
    if (settings.status() == QSettings::NoError && isNewer(settings))
        return false;
    settings.setValue(VersionKey, AppSettings::FormatVersion);
    return true;
}

// The window's values and the lists it keeps are written only by a program
// that registered its names.
bool mayWriteNamed(QSettings &settings)
{
    // The names are tested first, so that mayWrite() does not stamp a version when they are
    // missing.
    return hasNames() && mayWrite(settings);
}

} // namespace

// Leaves out recentFiles and math: saveRecentFiles() and saveMath() write those as they change,
// and this object's copies may be older than what is stored.
void AppSettings::save() const
{
    QSettings settings;
    if (!mayWriteNamed(settings))
        return;
    // An invalid geometry, like an empty splitter list below, is skipped rather than written, so
    // the last good value in the file stays.
    if (windowGeometry.isValid())
        settings.setValue(GeometryKey, windowGeometry);
    settings.setValue(MaximizedKey, windowMaximized);
    if (!splitterSizes.isEmpty())
        settings.setValue(SplitterKey, fromSizes(splitterSizes));
    settings.setValue(ViewModeKey, int(viewMode));
    settings.setValue(ZoomKey, zoomStep);
    settings.setValue(ThemeKey, theme);
    settings.setValue(FocusKey, focusMode);
    settings.setValue(FocusSentenceKey, focusSentence);
    settings.setValue(TypewriterKey, typewriter);
    settings.setValue(ReadingWidthAlwaysKey, readingWidthAlways);
    settings.setValue(ReadingWidthKey, readingWidth);
    settings.setValue(PreviewStyleKey, previewStyle);
    settings.setValue(PreviewStyleFileKey, previewStyleFile);
    // Forces the write now; left to the destructor, a failure would come too late for the status
    // check below.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning().noquote() << "Settings not saved to" << settings.fileName();
}

// Changes the file only; the `math` member of an existing object keeps its value.
void AppSettings::saveMath(bool on)
{
    QSettings settings;
    if (mayWriteNamed(settings))
        settings.setValue(MathKey, on);
}

void AppSettings::saveRecentFiles(const QStringList &files)
{
    QSettings settings;
    if (!mayWriteNamed(settings))
        return;
    settings.setValue(RecentKey, cleanRecent(files));
}

// Asks the file anew on each call, so a value just stored by setValue() is seen without a copy
// being kept anywhere.
QVariant AppSettings::value(const QString &key, const QVariant &fallback)
{
    const QSettings settings;
    return isNewer(settings) ? fallback : settings.value(key, fallback);
}

void AppSettings::setValue(const QString &key, const QVariant &value)
{
    QSettings settings;
    if (mayWrite(settings))
        settings.setValue(key, value);
}

bool AppSettings::spellingEnabled()
{
    return value(SpellingEnabledKey, true).toBool();
}

void AppSettings::saveSpellingEnabled(bool enabled)
{
    setValue(SpellingEnabledKey, enabled);
}

QString AppSettings::spellingLanguage()
{
    return value(SpellingLanguageKey, QString()).toString();
}

void AppSettings::saveSpellingLanguage(const QString &language)
{
    setValue(SpellingLanguageKey, language);
}

QString AppSettings::lastFolder()
{
    return value(LastFolderKey, QString()).toString();
}

void AppSettings::saveLastFolder(const QString &folder)
{
    setValue(LastFolderKey, folder);
}

bool AppSettings::typePairs()
{
    return value(TypePairsKey, false).toBool();
}

void AppSettings::saveTypePairs(bool on)
{
    setValue(TypePairsKey, on);
}

bool AppSettings::reopenDocuments()
{
    return value(ReopenKey, true).toBool();
}

void AppSettings::saveReopenDocuments(bool on)
{
    setValue(ReopenKey, on);
}

// Entries without a path are skipped, so the result can be shorter than the stored count. A
// negative caret becomes 0, but the upper end is not checked against the document's length.
QVector<AppSettings::KeptDocument> AppSettings::keptDocuments()
{
    QVector<KeptDocument> documents;
    QSettings settings;
    // Must come before beginReadArray(), inside which the version key would be looked up under the
    // array's prefix.
    if (isNewer(settings))
        return documents;
    const int count = settings.beginReadArray(DocumentsKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString path = settings.value(DocumentPathKey).toString();
        if (!path.isEmpty())
            documents.append({path, qMax(0, settings.value(DocumentCaretKey).toInt())});
    }
    settings.endArray();
    return documents;
}

void AppSettings::saveKeptDocuments(const QVector<KeptDocument> &documents)
{
    QSettings settings;
    if (!mayWrite(settings))
        return;
    // Writing a shorter array does not delete the old tail: going from five documents to two would
    // leave the keys of the last three in the file.
    settings.remove(DocumentsKey);
    // The size is given up front, so an empty list is stored as zero entries and reads back as
    // empty.
    settings.beginWriteArray(DocumentsKey, documents.size());
    for (int i = 0; i < documents.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(DocumentPathKey, documents.at(i).path);
        settings.setValue(DocumentCaretKey, documents.at(i).caret);
    }
    settings.endArray();
}
