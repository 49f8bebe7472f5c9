#pragma once
// The byte stream a saved game is written to and read from: values follow one
// another with no gaps, integers and doubles little-endian, texts with a
// length prefix (below 255: one byte; up to 65533: 0xFF and a 16-bit length;
// longer: 0xFF, 0xFFFF and a 32-bit length), lists as a 32-bit count.
//
// A storing archive collects the bytes in memory and writes them to a file in
// one go (a temporary file renamed over the old one, so a failed save leaves
// the previous saved game intact). A loading archive reads from a byte buffer
// and checks every length and count against the bytes that are left: a damaged
// or cut-off file raises CArchiveException instead of being read past its end.
#include "fw/CString.h"
#include "fw/FileException.h"
#include "fw/GameTime.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    // The largest saved game that is read whole.
    static constexpr std::size_t kMaxFileSize = 64u * 1024 * 1024;

    // An empty storing archive.
    CArchive() = default;
    // A loading archive over the given bytes.
    explicit CArchive(std::vector<std::uint8_t> bytes);
    // A loading archive with the whole content of a file (game path, or the OS
    // form). Only regular files up to maxSize bytes; throws CFileException.
    static CArchive LoadFile(const CString& path, std::size_t maxSize = kMaxFileSize);
    static CArchive LoadOsFile(const std::string& osPath, std::size_t maxSize = kMaxFileSize);

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    // Storing: the bytes written so far, and writing them to a file (throws
    // CFileException; the old file stays as it was when anything fails).
    const std::vector<std::uint8_t>& GetBuffer() const { return m_bytes; }
    void WriteToFile(const CString& path) const;
    void WriteToOsFile(const std::string& osPath) const;

    // Loading: position and bytes left.
    std::size_t GetPosition() const { return m_pos; }
    std::size_t GetBytesLeft() const { return m_bytes.size() - m_pos; }
    bool IsAtEnd() const { return GetBytesLeft() == 0; }

    // Raw blocks (points and rectangles are written as one block of ints).
    void Write(const void* data, std::size_t size);
    // Reads exactly size bytes; endOfFile when fewer are left.
    void Read(void* data, std::size_t size);

    CArchive& operator<<(std::uint8_t v);
    CArchive& operator<<(std::uint16_t v);
    CArchive& operator<<(std::int16_t v);
    CArchive& operator<<(std::uint32_t v);
    CArchive& operator<<(std::int32_t v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const char* s) { return *this << CString(s); }
    // The calendar time as its 32-bit count of seconds since 1970; a time
    // before 1970 or after 2106 cannot be stored (generic).
    CArchive& operator<<(const CTime& t);

    CArchive& operator>>(std::uint8_t& v);
    CArchive& operator>>(std::uint16_t& v);
    CArchive& operator>>(std::int16_t& v);
    CArchive& operator>>(std::uint32_t& v);
    CArchive& operator>>(std::int32_t& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& s);
    CArchive& operator>>(CTime& t);

    // Types whose size on disk would be a guess: write the int the file holds.
    CArchive& operator<<(bool) = delete;
    CArchive& operator<<(char) = delete;
    CArchive& operator<<(long) = delete;
    CArchive& operator<<(unsigned long) = delete;
    CArchive& operator<<(long long) = delete;
    CArchive& operator<<(unsigned long long) = delete;
    CArchive& operator>>(bool&) = delete;
    CArchive& operator>>(char&) = delete;
    CArchive& operator>>(long&) = delete;
    CArchive& operator>>(unsigned long&) = delete;

    // A list's element count (an int). Reading refuses a negative count
    // (badIndex) and one that cannot fit in the bytes left when every element
    // takes at least minElementSize bytes (endOfFile).
    void WriteCount(int count);
    int ReadCount(std::size_t minElementSize = 1);

    // The signature text a saved game starts with: storing writes it; loading
    // requires the stream to start with exactly that text and raises badIndex
    // otherwise (also when the file is too short to hold it), reading nothing
    // beyond it.
    void SerializeSignature(const CString& signature);

private:
    void NeedStoring() const;
    void Need(std::size_t size) const;
    void Put(std::uint64_t v, int bytes);
    std::uint64_t Take(int bytes);

    Mode m_mode = store;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};
