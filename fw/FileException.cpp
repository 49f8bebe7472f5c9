/*
 * Turns file and archive failures into texts for the player. An errno can be reduced to a cause,
 * yet the exception keeps both, because the message needs the errno when the cause says too
 * little. Archive errors have two texts: a fixed English one from what() and a Chinese one from
 * GetErrorMessage.
 */
#include "fw/FileException.h"

#include <cerrno>
#include <string>

namespace {

// The reason in the player's words. The OS error decides where the cause
// alone is too vague (a generic failure or a read error).
std::string ReasonUtf8(CFileException::Cause cause, int osError) {
    // These causes explain themselves and osError is ignored. The others go on to the second
    // switch.
    switch (cause) {
    case CFileException::fileNotFound:
        return "找不到檔案";
    case CFileException::badPath:
        return "路徑不正確";
    case CFileException::accessDenied:
        return "沒有存取這個檔案的權限";
    case CFileException::notRegularFile:
        return "這不是一般的檔案";
    case CFileException::lineTooLong:
        return "檔案中有一行超過 " + std::to_string(64 * 1024) + " 個位元組";
    default:
        break;
    }
    std::string reason;
    switch (osError) {
    // No OS error was recorded, so the cause alone picks the words.
    case 0:
        reason = cause == CFileException::readError ? "讀取失敗" : "無法使用這個檔案";
        break;
    case ENOENT:
        reason = "找不到檔案";
        break;
    case EACCES:
    case EPERM:
        reason = "沒有存取這個檔案的權限";
        break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        reason = "路徑不正確";
        break;
    case EISDIR:
        reason = "這是一個資料夾";
        break;
    case EIO:
        reason = "磁碟讀寫錯誤";
        break;
    case ENOSPC:
    case EDQUOT:
        reason = "磁碟空間不足";
        break;
    case EROFS:
        reason = "磁碟是唯讀的";
        break;
    case EMFILE:
    case ENFILE:
        reason = "開啟的檔案太多";
        break;
    case ENOMEM:
        reason = "記憶體不足";
        break;
    case EFBIG:
        reason = "檔案太大";
        break;
    default:
        reason = "系統錯誤 " + std::to_string(osError);
        break;
    }
    // A read error names the underlying reason in brackets: EIO gives 讀取失敗（磁碟讀寫錯誤）. With osError 0
    // the reason may already be 讀取失敗, and wrapping would say it twice.
    if (cause == CFileException::readError && osError != 0)
        reason = "讀取失敗（" + reason + "）";
    return reason;
}

const char* ArchiveCauseText(CArchiveException::Cause cause) {
    // The switch has no default, so a compiler can warn when a new cause lacks a text. The results
    // are literals, which lets the noexcept what() return them without allocating.
    switch (cause) {
    case CArchiveException::none:
        return "archive: no error";
    case CArchiveException::generic:
        return "archive: the saved data cannot be used";
    case CArchiveException::readOnly:
        return "archive: written to while loading";
    case CArchiveException::endOfFile:
        return "archive: the data ends early";
    case CArchiveException::writeOnly:
        return "archive: read from while storing";
    case CArchiveException::badIndex:
        return "archive: not the expected kind of file";
    case CArchiveException::badClass:
        return "archive: unexpected kind of object";
    case CArchiveException::badSchema:
        return "archive: unknown version of the data";
    }
    return "archive: unknown error";
}

} // namespace

CFileException::CFileException(Cause cause, int osError, CString fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}

CFileException::Cause CFileException::CauseFromErrno(int osError) {
    switch (osError) {
    case ENOENT:
        return fileNotFound;
    case EACCES:
    case EPERM:
        return accessDenied;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    default:
        // The errno still matters here: ENOSPC becomes generic, and ReasonUtf8 then turns the
        // stored number into 磁碟空間不足.
        return generic;
    }
}

CString CFileException::GetErrorMessage() const {
    // The name is already Big5; only our own words come from UTF-8.
    CString text = CString::FromUtf8("存取檔案「");
    // Appended as raw bytes; passing the name through FromUtf8 would treat Big5 as UTF-8 and
    // garble it.
    text += m_strFileName;
    // The reason is UTF-8 too, so the whole tail is joined first and converted once.
    text += CString::FromUtf8("」時發生錯誤：" + ReasonUtf8(m_cause, m_lOsError) + "。");
    return text;
}

const char* CArchiveException::what() const noexcept {
    return ArchiveCauseText(m_cause);
}

CString CArchiveException::GetErrorMessage() const {
    // Causes that mean the same to a player share one text; none and generic take the default.
    switch (m_cause) {
    case endOfFile:
        return CString::FromUtf8("存檔的資料不完整，檔案可能已經損壞。");
    case badIndex:
        return CString::FromUtf8("這個檔案不是本遊戲的存檔。");
    case badSchema:
    case badClass:
        return CString::FromUtf8("存檔的版本不符，無法讀取。");
    case readOnly:
    case writeOnly:
        return CString::FromUtf8("存檔時發生內部錯誤。");
    default:
        return CString::FromUtf8("存檔的內容無法使用。");
    }
}
