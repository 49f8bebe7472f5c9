#pragma once
// The game's view of the file system. Inside the game a path is Big5 text
// with '\' between its parts, exactly as the data files and the directory
// lists build it (".\image\logo.dar"). The OS sees UTF-8 and '/'. On the way
// out every part of the path is first tried exactly, then matched without
// regard to ASCII case in its folder (data written with another system's
// habits names "TabItem" or "Logo.DAR"). Only single-byte '\' separate parts:
// the trail bytes of characters such as 功 and 許 are 0x5C too.
//
// A folder name coming from the OS with characters that Big5 cannot hold
// (a home folder named "José") is kept through an escape: each byte of such a
// character becomes the pair 0x81 + code inside the game, and is restored on
// the way out, so such paths still open.
#include "fw/CString.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Game path to OS path: separators turned, escapes restored, parts converted
// to UTF-8. No lookup on disk.
std::string ToOsPathLiteral(const CString& path);
// Game path to OS path with each existing part resolved without regard to
// case (exact name first; among several case-insensitive matches the first in
// sorted order). Parts that do not exist stay as given.
std::string ResolveOsPath(const CString& path);
// OS path (UTF-8, '/') to the game's form.
CString FromOsPath(const std::string& osPath);

// One name or text between the game's form and UTF-8, with the escape above
// and no separator handling. The settings store uses these too, so a folder
// list naming "José" reads and writes back unchanged.
std::string ToOsText(const CString& text);
CString FromOsText(std::string_view utf8);

// Whether anything (a file or a folder) exists under the path.
bool PathExists(const CString& path);
bool IsRegularFile(const CString& path);
bool IsDirectory(const CString& path);

// The names (not paths) of the regular files that match a pattern whose last
// part may hold '*' (any run of characters, '.' included) and '?' (one
// character), matched without regard to ASCII case. Folders are skipped.
// Sorted without regard to case, then by byte.
std::vector<CString> FindFiles(const CString& pattern);

// The folder of the running program, in the game's form, without a trailing
// '\' (from /proc/self/exe).
CString GetProgramFolder();

// Joins a folder and a name with '\' ("d" + "\" + "name").
CString JoinPath(const CString& folder, const CString& name);

} // namespace fw
