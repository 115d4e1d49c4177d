#include "formats/LongitudeLine.h"

namespace kelvora {

QByteArray longitudeLine(QByteArrayView text)
{
    QByteArray line = text.toByteArray();
    line += "\r\n";
    return line;
}

QByteArray parseLongitudeField(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    qsizetype end = i;
    while (end < line.size() && line[end] != ',' && line[end] != '\r' && line[end] != '\n')
        ++end;
    return line.sliced(i, end - i).toByteArray();
}

}  // namespace kelvora
