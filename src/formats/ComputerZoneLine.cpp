#include "formats/ComputerZoneLine.h"

#include "formats/Fields.h"

namespace kelvora {

QByteArray computerZoneLine(bool on)
{
    return on ? QByteArray("1\r\n") : QByteArray("0\r\n");
}

bool parseComputerZone(QByteArrayView line)
{
    return formats::firstField(line) == QByteArrayView("1");
}

}  // namespace kelvora
