#pragma once

#include <QString>
#include <QStringList>

namespace kelvora {

// The addresses a browser window has reached, newest first, each at most once. Addresses
// are compared as text, case and all: "http://a/" and "http://a" are two entries.
class AddressList {
public:
    // Puts an address at the bottom of the list as it stands (the starting address).
    void append(const QString& address) { m_entries.append(address); }

    // A page was reached at address: an entry of the same text leaves its place and the
    // address becomes the first entry.
    void reached(const QString& address);

    const QStringList& entries() const { return m_entries; }

private:
    QStringList m_entries;
};

}  // namespace kelvora
