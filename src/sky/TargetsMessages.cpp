/*
 * Composes every text the Targets window tells the user, each returned as one QString. Names and
 * numbers arrive already written, and a reason is the error text of a FileResult. Only
 * damagedLinesNote changes its wording with a number.
 */
#include "sky/TargetsMessages.h"

namespace kelvora::targets {

QString damagedLinesNote(int damaged)
{
    // With 1 this reads "One line of "Targets" is damaged and kept as it is". With 3 it reads "3
    // lines of "Targets" are damaged and kept as they are". The window calls it only when the
    // count is above 0.
    return QStringLiteral("%1 of \"Targets\" %2 damaged and kept as %3: select one to correct it "
                          "(Change) or to delete it (Remove).")
        .arg(damaged == 1 ? QStringLiteral("One line") : QStringLiteral("%1 lines").arg(damaged),
             damaged == 1 ? QStringLiteral("is") : QStringLiteral("are"),
             damaged == 1 ? QStringLiteral("it is") : QStringLiteral("they are"));
}

QString damagedLineSelected()
{
    return QStringLiteral("This line of \"Targets\" is damaged and kept as it is. Correct it here and choose "
                          "Change, or choose Remove to delete it.");
}

QString damagedLineToolTip()
{
    return QStringLiteral("This line of \"Targets\" holds no target; it is kept as it is.");
}

QString damagedLineCell(const QString& shownText)
{
    return QStringLiteral("Damaged line: ") + shownText;
}

QString damagedLineRemoved()
{
    return QStringLiteral("The damaged line is removed.");
}

QString noLatitudeStored()
{
    return QStringLiteral("No latitude stored: altitudes show a dash.");
}

QString latitudeStoredShown(const QString& latitude)
{
    return QStringLiteral("Stored: %1").arg(latitude);
}

QString latitudeStored(const QString& latitude)
{
    return QStringLiteral("Latitude %1 stored.").arg(latitude);
}

QString latitudeNotStored(const QString& reason)
{
    // The reason goes in parentheses, and the message says the earlier latitude stays in use.
    return QStringLiteral("The latitude could not be stored in \"Userlatitude\" (%1); the stored one is kept.")
        .arg(reason);
}

QString targetsNotWritten(const QString& reason)
{
    // Told when a write of the whole list fails. The model then still holds the lines it had.
    return QStringLiteral("\"Targets\" could not be written (%1); it keeps the targets it had.").arg(reason);
}

QString selectTargetFirst(const QString& verb)
{
    // The window passes "change", "remove" or "observe", giving for example "Select the target to
    // observe in the table first."
    return QStringLiteral("Select the target to %1 in the table first.").arg(verb);
}

QString targetAdded(const QString& name)
{
    return QStringLiteral("%1 added.").arg(name);
}

QString targetChanged(const QString& name)
{
    return QStringLiteral("%1 changed.").arg(name);
}

QString targetRemoved(const QString& name)
{
    return QStringLiteral("%1 removed.").arg(name);
}

QString observingNone()
{
    return QStringLiteral("Observing: none");
}

QString observingShown(const QString& name, const QString& bjd)
{
    // The BJD_TDB comes already written to eight decimals by the window.
    return QStringLiteral("Observing: %1, BJD_TDB %2").arg(name, bjd);
}

QString observingNeedsLatitude(const QString& name)
{
    return QStringLiteral("Observing: %1, BJD_TDB needs your latitude").arg(name);
}

QString observingNotKnown(const QString& name)
{
    // The em dash stands where the BJD_TDB would be when no UTC date or barycentric time could be
    // had.
    return QStringLiteral("Observing: %1, BJD_TDB \u2014").arg(name);
}

QString observedTargetCell()
{
    return QStringLiteral("The target observed");
}

QString targetObserved(const QString& name)
{
    return QStringLiteral("%1 is the target observed.").arg(name);
}

QString observingCleared()
{
    return QStringLiteral("No target is observed.");
}

QString observedTargetGone(const QString& name)
{
    // The window adds this after a Change or Remove message, behind a blank.
    return QStringLiteral("%1 was the target observed; no target is observed now.").arg(name);
}

QString observingNotStored(const QString& reason)
{
    // Told when "Observing" could not be written. The model keeps the name it had, so the button
    // and the bold name stay as they were.
    return QStringLiteral("The target observed could not be stored in \"Observing\" (%1); the choice is as it was.")
        .arg(reason);
}

QString damagedLineNotObserved()
{
    // A damaged line has no target and so no name to store.
    return QStringLiteral("A damaged line cannot be observed: correct it first (Change).");
}

}  // namespace kelvora::targets
