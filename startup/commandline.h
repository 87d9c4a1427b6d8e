#pragma once

#include <QCommandLineParser>
#include <QStringList>

namespace zarvela {

/// What the program was asked on its command line: `zarvela [archivo]`, `--help` or
/// `--version`. Qt's own options (-platform, -style, …) are let through for the
/// application, and whatever follows `--webEngineArgs` belongs to the engine.
class CommandLine
{
public:
    enum Request { OpenPage, ShowHelp, ShowVersion, Mistake };

    /// Reads `arguments`, the program's name first. Texts in Spanish need Qt's Spanish
    /// catalogue installed before this.
    explicit CommandLine(const QStringList &arguments);

    /// The arguments as the program was started with them, before any application exists.
    static QStringList fromArgv(int argc, char **argv);

    Request request() const { return m_request; }
    /// The page to open: the first file named, or empty for a new page.
    QString page() const { return m_files.value(0); }
    /// The files named after the first: one page is edited at a time.
    QStringList notOpened() const { return m_files.mid(1); }

    /// What is written to the terminal for a request other than OpenPage, and the exit
    /// status that goes with it: the usage or the version on standard output (0), or the
    /// mistake and the usage on standard error (2). Needs an application for the usage.
    int answer() const;
    /// Tells on standard error about the files that are not opened, if any.
    void tellNotOpened() const;

    QString usage() const;
    QString mistake() const { return m_mistake; }
    static QString versionLine();

    static constexpr int MistakeStatus = 2;

private:
    void addOptions();

    QCommandLineParser m_parser;
    Request m_request = OpenPage;
    QStringList m_files;
    QString m_mistake;
};

} // namespace zarvela
