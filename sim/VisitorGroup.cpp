/*
 * Builds a party from its file and picks which file to use. LoadFile opens the file and
 * ParseSections hands the open stream to ParseGroupSection at each "[group]" line, so both read on
 * from one shared position. Each member line becomes a visitor that is loaded, rolled and appended
 * to m_members, whose order decides who leads. m_host must be set before loading, because it is
 * passed to each visitor as it is built.
 */
#include "sim/VisitorGroup.h"

#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "data/TextFunctions.h"
#include "fw/FileException.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "sim/Visitor.h"

CVisitorGroup::CVisitorGroup() = default;

// Defined here, where CVisitor is complete: the header only declares it, and unique_ptr needs the
// full type to delete a member.
CVisitorGroup::~CVisitorGroup() = default;

int CVisitorGroup::LoadFile(const CString& path, const CAppSettings& settings) {
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, &error)) {
        AfxMessageBox(error.GetErrorMessage(), MB_ICONSTOP);
        return 0;
    }
    return ParseSections(file, settings);
}

int CVisitorGroup::ParseSections(CStdioFile& file, const CAppSettings& settings) {
    CString line;
    while (ReadDataLine(file, line)) {
        if (line == "[group]")
            ParseGroupSection(file, settings);
    }
    return 1;
}

int CVisitorGroup::ParseGroupSection(CStdioFile& file, const CAppSettings& settings) {
    CString line;
    while (ReadDataLine(file, line) && !IsEndLine(line)) {
        // The search tells the player itself when a member cannot be found.
        const CString path = settings.FindVisitorFile(line);
        if (path.IsEmpty())
            continue;
        auto member = std::make_unique<CVisitor>(CVisitor::kOnStreet, m_host);
        // A member whose file was found but could not be read still comes
        // along: the failure has been shown, and it walks with zero values.
        member->LoadFile(path);
        member->RollAttributes();
        m_members.push_back(std::move(member));
    }
    return 1;
}

CVisitor* CVisitorGroup::GetMember(int index) const {
    // The range is tested on the signed index, since a negative one would turn into a huge number
    // in the cast below.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_members[static_cast<std::size_t>(index)].get();
}

void CVisitorGroup::AddMember(std::unique_ptr<CVisitor> member) {
    if (member)
        m_members.push_back(std::move(member));
}

std::vector<CString> CVisitorGroup::ListGroupFiles(const CAppSettings& settings, const CString& folder) {
    std::vector<CString> paths;
    const CString list = settings.GetDirectoryList(CAppSettings::kVisitor);
    if (list.IsEmpty())
        return paths;
    for (const CString& dir : CDirectoryList(list)) {
        // Folders that happen to match the mask are not party files.
        for (const CString& name : fw::FindFiles(dir + "\\" + folder + "\\*.grp")) {
            CString path;
            path.Format("%s\\%s\\%s", dir.c_str(), folder.c_str(), name.c_str());
            paths.push_back(path);
        }
    }
    return paths;
}

CString CVisitorGroup::PickGroupFile(const CAppSettings& settings, const CString& folder) {
    const std::vector<CString> paths = ListGroupFiles(settings, folder);
    if (paths.empty())
        return CString();
    // The empty case has returned, so the range is at least 1. With 3 paths k must run 1..3,
    // giving indexes 0..2.
    const int k = Random(static_cast<int>(paths.size())) + 1;
    return paths[static_cast<std::size_t>(k - 1)];
}
