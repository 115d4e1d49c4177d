#pragma once

// What the fuzz targets share: a check that stops the run with a message (asserts vanish
// under NDEBUG), a reader of the fuzz input, and a Qt application on the offscreen platform
// for the targets that open windows.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kelvora::fuzz {

[[noreturn]] inline void failed(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::kelvora::fuzz::failed(#condition, __FILE__, __LINE__))

// Takes numbers and byte runs off the front of the fuzz input; once it is used up every
// number is 0 and every run empty.
class Input {
public:
    Input(const uint8_t* data, size_t size)
        : m_data(data), m_size(size)
    {
    }

    uint8_t byte()
    {
        if (m_pos >= m_size)
            return 0;
        return m_data[m_pos++];
    }
    // A number from 0 to most, from as few bytes as it needs.
    uint32_t upTo(uint32_t most)
    {
        uint64_t value = 0;
        for (uint32_t span = most; span > 0; span >>= 8)
            value = (value << 8) | byte();
        return most == UINT32_MAX ? static_cast<uint32_t>(value) : static_cast<uint32_t>(value % (uint64_t{most} + 1));
    }
    int inRange(int low, int high)
    {
        return low + static_cast<int>(upTo(static_cast<uint32_t>(high - low)));
    }
    QByteArray bytes(size_t count)
    {
        const size_t take = count < m_size - m_pos ? count : m_size - m_pos;
        QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), static_cast<qsizetype>(take));
        m_pos += take;
        return out;
    }
    QByteArray rest() { return bytes(m_size - m_pos); }
    bool empty() const { return m_pos >= m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Starts a QApplication on the offscreen platform once, for the targets that open windows.
void startApplication();

// Puts the temporary directories of the run (QTemporaryDir, and with it the test platform's
// program directory) into memory, /dev/shm, where the machine has it and TMPDIR does not say
// otherwise. The settings are written as the program writes them, synced or truncated and
// rewritten, which on a disk costs milliseconds an input; in memory the same calls take
// microseconds. Call it before the first temporary directory is made.
void keepTemporaryFilesInMemory();

// A temporary directory for the whole run, in memory where the machine has it, standing in
// for the program directory of the targets that read and write real files.
QString runDirectory();

}  // namespace kelvora::fuzz
