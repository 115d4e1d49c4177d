/*
 * Finds and starts a desktop program to serve as calculator, text editor or word processor. kindOf
 * gives each accessory a fixed description: its menu category, its MIME type, its usual programs
 * and the words for the failure message. launchCandidates gathers ways to start it, in order: the
 * default application's entry, then entries of the category, then usual programs found on the
 * path. Any candidate whose program and arguments match one already listed is left out.
 * launchAccessory asks the launcher for the default application where there is a MIME type, then
 * tries each candidate in turn until one starts.
 */
#include "accessories/Launchers.h"

#include "platform/DesktopEntries.h"
#include "platform/Dialogs.h"
#include "platform/ProgramLauncher.h"

#include <QFileInfo>
#include <QWidget>

#include <algorithm>

namespace kelvora {

namespace {

// A program looked for by name, used when no desktop entry already lists it; it takes at most one
// argument.
struct WellKnown {
    const char* program;
    const char* argument;  // or nullptr
};

struct AccessoryKind {
    const char* category;  // freedesktop.org menu category
    const char* mimeType;  // whose default program serves, or nullptr
    QList<WellKnown> wellKnown;
    const char* what;      // for the message: "calculator"
    // Together with what and menuItem, examples fills %2 of nothingToStartMessage.
    const char* examples;
    const char* menuItem;
};

const AccessoryKind& kindOf(Accessory accessory)
{
    // Function-local statics are built once, on the first call, so the references returned stay
    // valid for the rest of the run.
    static const AccessoryKind calculator{
        "Calculator", nullptr,
        {{"gnome-calculator", nullptr}, {"kcalc", nullptr}, {"galculator", nullptr},
         {"mate-calc", nullptr}, {"qalculate-gtk", nullptr}, {"xcalc", nullptr}},
        "calculator", "GNOME Calculator, KCalc or Galculator", "Calculator"};
    static const AccessoryKind textEditor{
        "TextEditor", "text/plain",
        {{"gnome-text-editor", nullptr}, {"gedit", nullptr}, {"kate", nullptr},
         {"kwrite", nullptr}, {"mousepad", nullptr}, {"pluma", nullptr}, {"xed", nullptr},
         {"featherpad", nullptr}},
        "plain-text editor", "GNOME Text Editor, gedit, Kate or Mousepad", "Note Pad"};
    static const AccessoryKind wordProcessor{
        "WordProcessor", "application/vnd.oasis.opendocument.text",
        {{"libreoffice", "--writer"}, {"lowriter", nullptr}, {"abiword", nullptr},
         {"calligrawords", nullptr}},
        "word processor", "LibreOffice Writer or AbiWord", "Word Pad"};
    switch (accessory) {
    case Accessory::Calculator:
        return calculator;
    case Accessory::TextEditor:
        return textEditor;
    case Accessory::WordProcessor:
        break;
    }
    // Reached for WordProcessor and for any value outside the enum.
    return wordProcessor;
}

// The entry's program and arguments, when it can start a program here without a terminal.
std::optional<LaunchCandidate> candidateOf(const DesktopEntry& entry, const ProgramLauncher& launcher,
                                           const QString& origin)
{
    // An entry that is not an application, is hidden or needs a terminal never becomes a
    // candidate.
    if (!entry.application || entry.hidden || entry.terminal)
        return std::nullopt;
    // A TryExec that is given but not found on this system rules the entry out.
    if (!entry.tryExec.isEmpty() && launcher.findExecutable(entry.tryExec).isEmpty())
        return std::nullopt;
    // The entry is dropped when its Exec line yields no argument list or its first word is not
    // found as an executable.
    const std::optional<QStringList> argv = parseExec(entry.exec);
    if (!argv || launcher.findExecutable(argv->first()).isEmpty())
        return std::nullopt;
    return LaunchCandidate{argv->first(), argv->mid(1), origin};
}

}  // namespace

QString accessoryMimeType(Accessory accessory)
{
    const AccessoryKind& kind = kindOf(accessory);
    return kind.mimeType ? QString::fromLatin1(kind.mimeType) : QString();
}

QList<LaunchCandidate> launchCandidates(Accessory accessory, const ProgramLauncher& launcher,
                                        const QString& defaultId)
{
    const AccessoryKind& kind = kindOf(accessory);
    QList<LaunchCandidate> candidates;
    const auto add = [&](const std::optional<LaunchCandidate>& candidate) {
        // operator== ignores origin. So a program that is the default and also listed under the
        // category is kept once, with the first origin, e.g. "default for text/plain".
        if (candidate && !candidates.contains(*candidate))
            candidates << *candidate;
    };

    const QList<DesktopEntry> entries = installedDesktopEntries(launcher.applicationDirs());

    // The user's own choice for the accessory's files comes first.
    if (kind.mimeType && !defaultId.isEmpty()) {
        const QString origin = QStringLiteral("default for ") + QString::fromLatin1(kind.mimeType);
        for (const DesktopEntry& entry : entries) {
            if (entry.id == defaultId)
                add(candidateOf(entry, launcher, origin));
        }
    }

    // Then what the desktop's menus list under the accessory's category.
    const QString category = QString::fromLatin1(kind.category);
    for (const DesktopEntry& entry : entries) {
        // NoDisplay entries are skipped here but not in the default pass above, so a default the
        // user chose still counts.
        if (!entry.noDisplay && entry.categories.contains(category))
            add(candidateOf(entry, launcher, entry.id));
    }

    // Then the programs that usually serve, where they are installed and not already listed
    // through an entry of their own.
    const auto listed = [&](const QString& program) {
        return std::any_of(candidates.cbegin(), candidates.cend(), [&](const LaunchCandidate& c) {
            // Only file names are compared, so an entry whose program is "/usr/bin/kcalc" already
            // covers the usual program "kcalc".
            return QFileInfo(c.program).fileName() == program;
        });
    };
    for (const WellKnown& known : kind.wellKnown) {
        const QString program = QString::fromLatin1(known.program);
        if (listed(program) || launcher.findExecutable(program).isEmpty())
            continue;
        QStringList arguments;
        if (known.argument)
            arguments << QString::fromLatin1(known.argument);
        add(LaunchCandidate{program, arguments, QStringLiteral("well-known program")});
    }
    return candidates;
}

QString nothingToStartMessage(Accessory accessory)
{
    const AccessoryKind& kind = kindOf(accessory);
    return QStringLiteral("No %1 could be started on this computer.\n\n"
                          "Install one, for example %2, and choose %3 again.")
        .arg(QString::fromLatin1(kind.what), QString::fromLatin1(kind.examples),
             QString::fromLatin1(kind.menuItem));
}

void launchAccessory(Accessory accessory, const Platform& platform, QWidget* parent)
{
    ProgramLauncher* launcher = platform.launcher;
    Dialogs* dialogs = platform.dialogs;
    // Everything is captured by value because the lambda may run after launchAccessory has
    // returned, once the desktop answers.
    const auto start = [accessory, launcher, dialogs, parent](const QString& defaultId) {
        // Each candidate in turn; one that does not start leads silently to the next.
        for (const LaunchCandidate& candidate : launchCandidates(accessory, *launcher, defaultId)) {
            // Returns once the program has been started; the clock does not wait for it to finish.
            if (launcher->startDetached(candidate.program, candidate.arguments))
                return;
        }
        dialogs->showMessage(parent, QStringLiteral("Kelvora"), nothingToStartMessage(accessory));
    };

    const QString mimeType = accessoryMimeType(accessory);
    // The calculator has no MIME type, so it starts at once with no default ID and only category
    // and usual programs are tried.
    if (mimeType.isEmpty()) {
        start(QString());
        return;
    }
    // The desktop may be slow to say which program is the default; the clock does not wait.
    launcher->queryDefaultApplication(mimeType, parent, start);
}

}  // namespace kelvora
