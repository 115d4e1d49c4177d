#include "platform/Beeper.h"

#include <QApplication>

namespace kelvora {

void SystemBeeper::beep()
{
    QApplication::beep();
}

}  // namespace kelvora
