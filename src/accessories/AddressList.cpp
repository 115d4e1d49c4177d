#include "accessories/AddressList.h"

namespace kelvora {

void AddressList::reached(const QString& address)
{
    m_entries.removeAll(address);
    m_entries.prepend(address);
}

}  // namespace kelvora
