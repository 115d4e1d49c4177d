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

// The target observed: the line under the buttons, with its BJD_TDB, and what choosing it tells.
QString observingNone();                                           // "Observing: none"
QString observingShown(const QString& name, const QString& bjd);  // "Observing: Vega, BJD_TDB 2460324.62612345"
QString observingNeedsLatitude(const QString& name);
QString observingNotKnown(const QString& name);  // before the first tick, or an instant ERFA refuses
QString observedTargetCell();                     // the name cell's description
QString targetObserved(const QString& name);
QString observingCleared();
QString observedTargetGone(const QString& name);  // renamed or removed
QString observingNotStored(const QString& reason);
QString damagedLineNotObserved();

}  // namespace kelvora::targets
