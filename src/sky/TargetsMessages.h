#pragma once

#include <QString>

namespace kelvora::targets {

// What the Targets window tells the user, word for word. The names and numbers in them come
// already written (TargetTexts.h).

QString damagedLinesNote(int damaged);
QString damagedLineSelected();
QString damagedLineToolTip();
QString damagedLineCell(const QString& shownText);
QString damagedLineRemoved();
QString noLatitudeStored();
QString latitudeStoredShown(const QString& latitude);  // the line beside the box
QString latitudeStored(const QString& latitude);       // the message after Set Latitude
QString latitudeNotStored(const QString& reason);
QString targetsNotWritten(const QString& reason);
QString selectTargetFirst(const QString& verb);
QString targetAdded(const QString& name);
QString targetChanged(const QString& name);
QString targetRemoved(const QString& name);

}  // namespace kelvora::targets
