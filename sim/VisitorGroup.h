#pragma once
// A party of guests: the people who walk past together, queue, sit at one
// table, order, pay one bill and leave. The party file lists the character
// files of its members; the first member leads and stands for the party on
// the street, at the door, in the queue and at the register. The party owns
// its members; whoever holds the party (the street, the door or register
// slot, the queue, a table, a reservation) owns the party.
#include "fw/CString.h"

#include <memory>
#include <vector>

class CAppSettings;
class CStdioFile;
class CVisitor;
class CVisitorHost;

class CVisitorGroup {
public:
    CVisitorGroup();
    ~CVisitorGroup();
    CVisitorGroup(const CVisitorGroup&) = delete;
    CVisitorGroup& operator=(const CVisitorGroup&) = delete;

    // Reads a party file; each member is found along the visitor folders,
    // loaded and given its attributes. 0 when the file cannot be opened
    // (the player is told); members that cannot be found are left out, each
    // told by the search, so the party may come out smaller or empty.
    int LoadFile(const CString& path, const CAppSettings& settings);
    // Reads to the end of the file; each "[group]" section adds members.
    int ParseSections(CStdioFile& file, const CAppSettings& settings);
    int ParseGroupSection(CStdioFile& file, const CAppSettings& settings);

    // Member i, or null outside 0..count-1. Member 0 leads.
    CVisitor* GetMember(int index) const;
    CVisitor* GetLeader() const { return GetMember(0); }
    int GetCount() const { return static_cast<int>(m_members.size()); }
    // Appends a member made elsewhere (a saved game puts parties back).
    void AddMember(std::unique_ptr<CVisitor> member);

    // A random party file of one guest type: every "*.grp" file in the
    // folder (e.g. "VIS05") below each entry of the visitor folder list has
    // the same chance, and a file present under two entries counts twice.
    // Empty when there is none. One listing is taken and drawn from, so a
    // file appearing in between cannot shift the choice.
    static CString PickGroupFile(const CAppSettings& settings, const CString& folder);
    // The candidates PickGroupFile draws from, in the order it counts them.
    static std::vector<CString> ListGroupFiles(const CAppSettings& settings, const CString& folder);

    // The game the party visits, handed to every member loaded after it is
    // set; not owned (the game outlives its parties).
    CVisitorHost* m_host = nullptr;
    std::vector<std::unique_ptr<CVisitor>> m_members;
    int m_bill = 0; // the running bill of the party
    // The game's name for the party while it visits: waiters' tasks and
    // reservations refer to it by this, never by pointer. 0 for none.
    int m_id = 0;
};
