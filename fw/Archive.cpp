/*
 * Turns values into a flat run of bytes held in memory and back, and moves that run to and from
 * disk. When storing, everything is appended to m_bytes; when loading, each read first checks that
 * enough bytes remain and then moves m_pos on. The bytes carry no type marks, so a reader must
 * take values in the same order and widths as they were written. Using an archive in the wrong
 * direction or running past its end throws CArchiveException, while trouble with the file itself
 * throws CFileException.
 */
#include "fw/Archive.h"

#include "fw/FileSystem.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One-byte prefix values that announce a longer length field.
constexpr std::uint8_t kLongerLength8 = 0xFF;
constexpr std::uint16_t kLongerLength16 = 0xFFFF;

// Writes the lowest byte first whatever the machine's own order: 0x1234 in two bytes becomes 34
// 12. Bits above the given width are dropped.
void Encode(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// The length comes first, in the shortest form that fits: up to 254 in one byte, up to 65533 as FF
// and two bytes, longer as FF FF FF and four bytes. A string of 300 characters starts with FF 2C
// 01. SerializeSignature compares against this exact form, so a change here also changes which
// files are recognised.
std::vector<std::uint8_t> EncodeString(const CString& s) {
    std::vector<std::uint8_t> out;
    const std::size_t n = static_cast<std::size_t>(s.GetLength());
    if (n < kLongerLength8) {
        Encode(out, n, 1);
    } else if (n < kLongerLength16 - 1u) {
        Encode(out, kLongerLength8, 1);
        Encode(out, n, 2);
    } else {
        Encode(out, kLongerLength8, 1);
        Encode(out, kLongerLength16, 2);
        Encode(out, n, 4);
    }
    out.insert(out.end(), s.str().begin(), s.str().end());
    return out;
}

// Owns a file descriptor, so that it is closed on every way out, including the exceptions thrown
// below. Copying is forbidden because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    // Closes now and reports whether everything written got out.
    bool Close() {
        // Given up before closing, even if close fails: the number may already belong to another
        // file, and the destructor must not close it again.
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// errno is copied first, before another call can change it. Passing generic asks for the cause to
// be worked out from errno; any other cause is kept as given.
[[noreturn]] void ThrowErrno(CFileException::Cause cause, const CString& name) {
    const int e = errno;
    throw CFileException(cause == CFileException::generic ? CFileException::CauseFromErrno(e) : cause, e,
                         name);
}

CArchive LoadFrom(const std::string& osPath, const CString& name, std::size_t maxSize) {
    // O_NONBLOCK keeps the open from waiting forever on a pipe without a writer, and O_NOCTTY
    // keeps a terminal from becoming the controlling one. The checks below use the open descriptor
    // and not the path, so the file examined is the file read.
    Descriptor fd(::open(osPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0)
        ThrowErrno(CFileException::generic, name);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        ThrowErrno(CFileException::generic, name);
    // A directory can be opened for reading, so it has to be turned away here.
    if (!S_ISREG(st.st_mode))
        throw CFileException(CFileException::notRegularFile, S_ISDIR(st.st_mode) ? EISDIR : 0, name);
    // Tested before the buffer is allocated, so an oversized file costs no memory. The sign is
    // tested first because the cast would turn a negative size into a huge one.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxSize)
        throw CFileException(CFileException::generic, EFBIG, name);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // Read up to the size found; a file that grows meanwhile is read as it was.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            ThrowErrno(CFileException::readError, name);
        }
        // The file became shorter after its size was taken. The resize below then drops the unread
        // zero bytes, so they cannot pass for data.
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return CArchive(std::move(bytes));
}

// Takes the error number as an argument because unlink may overwrite errno before the exception is
// built.
[[noreturn]] void FailAndRemove(const std::string& temp, const CString& name, int e) {
    ::unlink(temp.c_str());
    throw CFileException(CFileException::CauseFromErrno(e), e, name);
}

void SaveTo(const std::string& osPath, const CString& name, const std::vector<std::uint8_t>& bytes) {
    // Written beside the target and renamed over it: the old saved game stays
    // whole until the new one is complete.
    std::string temp = osPath + ".XXXXXX";
    // The temporary file lies in the target's own folder, since rename works only within one file
    // system. mkstemp writes the chosen name into temp.
    Descriptor fd(::mkstemp(temp.data()));
    if (fd.Get() < 0)
        ThrowErrno(CFileException::generic, name);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may accept only part of the data, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FailAndRemove(temp, name, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file private; a saved game is an ordinary user file.
    ::fchmod(fd.Get(), 0644);
    // The data has to reach the disk before the new name does, or a crash could leave an
    // incomplete file under the old name. close can report a late write error too, so its result
    // also counts before the rename.
    if (::fsync(fd.Get()) != 0 || !fd.Close())
        FailAndRemove(temp, name, errno);
    if (::rename(temp.c_str(), osPath.c_str()) != 0)
        FailAndRemove(temp, name, errno);
}

} // namespace

CArchive::CArchive(std::vector<std::uint8_t> bytes) : m_mode(load), m_bytes(std::move(bytes)) {}

// Resolves the path first, while LoadOsFile takes its path as it stands. Exceptions name the path
// the caller gave, not the resolved one.
CArchive CArchive::LoadFile(const CString& path, std::size_t maxSize) {
    return LoadFrom(fw::ResolveOsPath(path), path, maxSize);
}

CArchive CArchive::LoadOsFile(const std::string& osPath, std::size_t maxSize) {
    return LoadFrom(osPath, fw::FromOsPath(osPath), maxSize);
}

// The direction is checked before the disk is touched, so an archive opened for loading cannot
// replace a file.
void CArchive::WriteToFile(const CString& path) const {
    NeedStoring();
    SaveTo(fw::ResolveOsPath(path), path, m_bytes);
}

void CArchive::WriteToOsFile(const std::string& osPath) const {
    NeedStoring();
    SaveTo(osPath, fw::FromOsPath(osPath), m_bytes);
}

void CArchive::NeedStoring() const {
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly);
}

// Compares with the bytes left rather than adding size to the position, a sum that could wrap for
// a huge size. Nothing has moved yet when it throws.
void CArchive::Need(std::size_t size) const {
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
    if (size > GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
}

void CArchive::Put(std::uint64_t v, int bytes) {
    NeedStoring();
    Encode(m_bytes, v, bytes);
}

// The reverse of Encode: 2C 01 gives 0x012C, that is 300. Each byte is widened to 64 bits before
// the shift, since shifting an int by 32 or more is undefined.
std::uint64_t CArchive::Take(int bytes) {
    Need(static_cast<std::size_t>(bytes));
    std::uint64_t v = 0;
    for (int k = 0; k < bytes; ++k)
        v |= static_cast<std::uint64_t>(m_bytes[m_pos + static_cast<std::size_t>(k)]) << (8 * k);
    m_pos += static_cast<std::size_t>(bytes);
    return v;
}

void CArchive::Write(const void* data, std::size_t size) {
    NeedStoring();
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + size);
}

void CArchive::Read(void* data, std::size_t size) {
    Need(size);
    // An empty buffer may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0)
        std::memcpy(data, m_bytes.data() + m_pos, size);
    m_pos += size;
}

CArchive& CArchive::operator<<(std::uint8_t v) {
    return Put(v, 1), *this;
}
CArchive& CArchive::operator<<(std::uint16_t v) {
    return Put(v, 2), *this;
}
CArchive& CArchive::operator<<(std::int16_t v) {
    return Put(static_cast<std::uint16_t>(v), 2), *this;
}
CArchive& CArchive::operator<<(std::uint32_t v) {
    return Put(v, 4), *this;
}
CArchive& CArchive::operator<<(std::int32_t v) {
    return Put(static_cast<std::uint32_t>(v), 4), *this;
}
// Stores the bit pattern and not a converted number, so negative zero and NaN come back unchanged.
CArchive& CArchive::operator<<(float v) {
    return Put(std::bit_cast<std::uint32_t>(v), 4), *this;
}
CArchive& CArchive::operator<<(double v) {
    return Put(std::bit_cast<std::uint64_t>(v), 8), *this;
}

CArchive& CArchive::operator<<(const CString& s) {
    NeedStoring();
    const std::vector<std::uint8_t> bytes = EncodeString(s);
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

// Times are kept as unsigned 32-bit seconds. One before zero or above 4294967295 is refused, as
// cutting it down would store a different time.
CArchive& CArchive::operator<<(const CTime& t) {
    NeedStoring();
    const std::int64_t seconds = t.GetTime();
    if (seconds < 0 || seconds > std::numeric_limits<std::uint32_t>::max())
        throw CArchiveException(CArchiveException::generic);
    return *this << static_cast<std::uint32_t>(seconds);
}

// In this and the readers below, Take throws before the assignment, so the variable keeps its old
// value when the archive runs short.
CArchive& CArchive::operator>>(std::uint8_t& v) {
    return v = static_cast<std::uint8_t>(Take(1)), *this;
}
CArchive& CArchive::operator>>(std::uint16_t& v) {
    return v = static_cast<std::uint16_t>(Take(2)), *this;
}
CArchive& CArchive::operator>>(std::int16_t& v) {
    return v = static_cast<std::int16_t>(static_cast<std::uint16_t>(Take(2))), *this;
}
CArchive& CArchive::operator>>(std::uint32_t& v) {
    return v = static_cast<std::uint32_t>(Take(4)), *this;
}
CArchive& CArchive::operator>>(std::int32_t& v) {
    return v = static_cast<std::int32_t>(static_cast<std::uint32_t>(Take(4))), *this;
}
CArchive& CArchive::operator>>(float& v) {
    return v = std::bit_cast<float>(static_cast<std::uint32_t>(Take(4))), *this;
}
CArchive& CArchive::operator>>(double& v) {
    return v = std::bit_cast<double>(Take(8)), *this;
}

CArchive& CArchive::operator>>(CString& s) {
    std::uint64_t length = Take(1);
    if (length == kLongerLength8) {
        length = Take(2);
        // 0xFFFE is never written (such a length takes the 32-bit form) but
        // it is unambiguous, so it is read as the length it says.
        if (length == kLongerLength16)
            length = Take(4);
    }
    // Checked before the string is built, so a damaged length of up to 4 GB is refused without
    // allocating it.
    Need(static_cast<std::size_t>(length));
    s = CString(reinterpret_cast<const char*>(m_bytes.data() + m_pos), static_cast<std::size_t>(length));
    m_pos += static_cast<std::size_t>(length);
    return *this;
}

CArchive& CArchive::operator>>(CTime& t) {
    std::uint32_t seconds = 0;
    *this >> seconds;
    t = CTime(static_cast<std::int64_t>(seconds));
    return *this;
}

void CArchive::WriteCount(int count) {
    if (count < 0)
        throw CArchiveException(CArchiveException::badIndex);
    *this << static_cast<std::int32_t>(count);
}

// Pass the fewest bytes one element can take, and a count the rest of the archive cannot hold is
// refused before the caller reserves room: with 100 bytes left and 4 per element, 25 passes and 26
// throws. Dividing avoids the overflow a product could have. Zero switches this check off.
int CArchive::ReadCount(std::size_t minElementSize) {
    std::int32_t count = 0;
    *this >> count;
    if (count < 0)
        throw CArchiveException(CArchiveException::badIndex);
    if (minElementSize > 0 && static_cast<std::size_t>(count) > GetBytesLeft() / minElementSize)
        throw CArchiveException(CArchiveException::endOfFile);
    return count;
}

// Writes the signature when storing and demands it when loading. The length prefix is compared
// along with the text, so a longer string that merely starts the same does not match. Too few
// bytes count as a wrong signature, not as an early end, and the position moves only on a match.
void CArchive::SerializeSignature(const CString& signature) {
    const std::vector<std::uint8_t> expected = EncodeString(signature);
    if (IsStoring()) {
        m_bytes.insert(m_bytes.end(), expected.begin(), expected.end());
        return;
    }
    if (expected.size() > GetBytesLeft() ||
        std::memcmp(expected.data(), m_bytes.data() + m_pos, expected.size()) != 0)
        throw CArchiveException(CArchiveException::badIndex);
    m_pos += expected.size();
}
