#pragma once
// The lines of a site or layout file, read as every data file of the game is
// read (trimmed; blank lines and ';' lines skipped), except that a read error
// is remembered: the player is told at once and the load that was reading
// fails instead of going on with half a file.
#include "data/DataLine.h"
#include "fw/FileException.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"

class CSiteFileReader {
public:
    explicit CSiteFileReader(CStdioFile& file) : m_file(file) {}

    bool Next(CString& line) {
        if (m_failed)
            return false;
        try {
            CString text;
            while (m_file.ReadString(text)) {
                text.Trim();
                if (text.IsEmpty() || text[0] == ';')
                    continue;
                line = text;
                return true;
            }
        } catch (const CFileException& e) {
            AfxMessageBox(e.GetErrorMessage(), MB_ICONSTOP);
            m_failed = true;
        }
        return false;
    }
    // The next line of the current section; false at its end line or at the
    // end of the file.
    bool NextInSection(CString& line) { return Next(line) && !IsEndLine(line); }
    bool Failed() const { return m_failed; }

private:
    CStdioFile& m_file;
    bool m_failed = false;
};
