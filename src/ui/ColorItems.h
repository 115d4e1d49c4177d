#pragma once

#include <initializer_list>

class QWidget;

namespace kelvora {

class Dialogs;

// The colour items of a tool window's Options menu. Each opens the colour dialog on the
// colour the first widget has now and gives every widget the chosen background or text
// colour; a cancel changes nothing.
void chooseBackgroundColor(Dialogs& dialogs, QWidget* parent, std::initializer_list<QWidget*> widgets);
void chooseTextColor(Dialogs& dialogs, QWidget* parent, std::initializer_list<QWidget*> widgets);

}  // namespace kelvora
