#ifndef APPCOMMANDLINE_H
#define APPCOMMANDLINE_H

#include <QString>
#include <QStringList>

// The program's command line: `nodrel [FILE]`, --help and --version.
class AppCommandLine
{
public:
    // Exit status for a command line the program does not understand.
    static constexpr int UsageError = 2;

    // The raw arguments as the application object would list them. The
    // command line is read before that object exists, so that help, version
    // and wrong use need no display.
    static QStringList arguments(int argc, char **argv);

    // Reads the arguments (the program name first); prints nothing. True
    // when the program is to start; otherwise report() tells the user.
    bool parse(const QStringList &arguments);
    // The last parse() found an argument it does not understand.
    bool isWrongUse() const;

    // Prints the help, the version or the usage error that parse() found,
    // in the installed translation, and returns the exit status.
    int report() const;

    // The files to open at start, in the order given.
    QStringList filePaths() const { return m_filePaths; }

    static QString helpText();
    static QString versionText();

private:
    enum class Outcome
    {
        Start,
        Help,
        Version,
        UnknownOption,
        OtherError,
    };

    QString errorText() const;

    Outcome m_outcome = Outcome::Start;
    // The option the user typed, or the parser's own message.
    QString m_errorDetail;
    QStringList m_filePaths;
};

#endif // APPCOMMANDLINE_H
