#pragma once
// The exceptions the framework raises while reading files and saved games.
// Loaders catch them where a file is read and show their text.
#include "fw/CString.h"

#include <exception>
#include <string>

class CFileException : public std::exception {
public:
    enum Cause {
        none = 0,
        generic,
        fileNotFound,
        badPath,
        accessDenied,
        notRegularFile,
        lineTooLong,
        readError
    };
    CFileException() = default;
    CFileException(Cause cause, int osError, CString fileName);
    // The cause that best describes an errno value of a failed open.
    static Cause CauseFromErrno(int osError);
    Cause m_cause = none;
    int m_lOsError = 0;
    CString m_strFileName;
    // A clear text for the player, Big5: what went wrong and with which file.
    CString GetErrorMessage() const;
    const char* what() const noexcept override { return "file exception"; }
};

class CArchiveException : public std::exception {
public:
    enum Cause { none = 0, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(Cause cause = generic) : m_cause(cause) {}
    Cause m_cause;
    const char* what() const noexcept override;
    // A clear text for the player, Big5, for a saved game that cannot be used.
    CString GetErrorMessage() const;
};
