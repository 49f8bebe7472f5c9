/*
 * Reads a regular file line by line through a private 64 KiB buffer. Both open calls first drop
 * whatever was open, then share one routine that checks the descriptor before wrapping it in a
 * stream. ReadString takes pieces out of the buffer, refilling it when used up, and joins them
 * until a line end, a Ctrl-Z or the end of the file. Once the text has ended or failed, a flag
 * stops further reads until the file is opened again.
 */
#include "fw/StdioFile.h"

#include "fw/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads go straight into our own buffer; the stream itself is unbuffered so
// the bytes are not copied twice.
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kCtrlZ = '\x1A';

} // namespace

CStdioFile::~CStdioFile() {
    Close();
}

void CStdioFile::Close() {
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_path.Empty();
    m_eof = false;
    m_buffer.reset();
    m_pos = m_end = 0;
}

bool CStdioFile::Open(const CString& path, CFileException* error) {
    Close();
    if (!OpenDescriptor(fw::ResolveOsPath(path), path, error))
        return false;
    return true;
}

bool CStdioFile::OpenOsPath(const std::string& osPath, CFileException* error) {
    Close();
    return OpenDescriptor(osPath, fw::FromOsPath(osPath), error);
}

bool CStdioFile::OpenDescriptor(const std::string& osPath, const CString& name, CFileException* error) {
    // osError comes in by value, saved before the close here can change errno; fd is -1 when there
    // is nothing to close.
    auto fail = [&](CFileException::Cause cause, int osError, int fd) {
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = CFileException(cause, osError, name);
        return false;
    };
    // Non-blocking so that a named pipe given as a data file cannot stall the
    // open; the type check below refuses it anyway.
    const int fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int e = errno;
        return fail(CFileException::CauseFromErrno(e), e, -1);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        return fail(CFileException::generic, e, fd);
    }
    // Devices, folders and pipes never end the way a data file does.
    if (!S_ISREG(st.st_mode))
        return fail(CFileException::notRegularFile, S_ISDIR(st.st_mode) ? EISDIR : 0, fd);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        const int e = errno;
        return fail(CFileException::generic, e, fd);
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    m_file = file;
    m_path = name;
    m_buffer = std::make_unique<char[]>(kBufferSize);
    return true;
}

void CStdioFile::Fail(CFileException::Cause cause, int osError) {
    m_eof = true;
    throw CFileException(cause, osError, m_path);
}

bool CStdioFile::Fill() {
    // Overwrites the buffer from its start, so it may run only when all of it is used up. Bytes
    // read before an error are handed out first; the stream's error flag stays set and throws at
    // the next read that returns nothing.
    const std::size_t n = std::fread(m_buffer.get(), 1, kBufferSize, m_file);
    if (n == 0) {
        if (std::ferror(m_file))
            Fail(CFileException::readError, errno);
        return false;
    }
    m_pos = 0;
    m_end = n;
    return true;
}

bool CStdioFile::ReadString(CString& line) {
    std::string& out = line.str();
    out.clear();
    if (!m_file || m_eof)
        return false;
    bool haveLine = false;
    for (;;) {
        if (m_pos == m_end && !Fill()) {
            m_eof = true;
            break;
        }
        const char* begin = m_buffer.get() + m_pos;
        const std::size_t avail = m_end - m_pos;
        const char* lf = static_cast<const char*>(std::memchr(begin, '\n', avail));
        std::size_t length = lf ? static_cast<std::size_t>(lf - begin) : avail;
        // Searched only up to the LF, so a Ctrl-Z in a later line waits its turn. "abc" and a
        // Ctrl-Z give "abc", then false; a Ctrl-Z at the start of a line gives false at once.
        const char* ctrlZ = static_cast<const char*>(std::memchr(begin, kCtrlZ, length));
        if (ctrlZ) {
            length = static_cast<std::size_t>(ctrlZ - begin);
            out.append(begin, length);
            haveLine = haveLine || length > 0;
            m_eof = true;
            break;
        }
        out.append(begin, length);
        haveLine = true;
        m_pos += length;
        // One byte of slack for the CR that belongs to the line end.
        if (out.size() > kMaxLine + 1)
            Fail(CFileException::lineTooLong, 0);
        if (lf) {
            ++m_pos;
            break;
        }
    }
    // Done after the pieces are joined, so a CR that ended one buffer and an LF that began the
    // next still count as one line end.
    if (!out.empty() && out.back() == '\r')
        out.pop_back();
    // 65,537 bytes pass the check in the loop; they fit here only if the last one was a CR.
    if (out.size() > kMaxLine)
        Fail(CFileException::lineTooLong, 0);
    if (!haveLine)
        out.clear();
    return haveLine;
}
