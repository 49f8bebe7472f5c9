// The screen layout of a site: the floor grid and the background, the picture
// layers and their sprites, the blocked cells and the street.
#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "data/ShopSite.h"
#include "data/SiteFileReader.h"
#include "fw/Big5.h"
#include "fw/FileException.h"
#include "fw/FileSystem.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "fw/StringTable.h"
#include "gfx/DarArchive.h"
#include "gfx/KanvoError.h"
#include "gfx/PatternStore.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr unsigned kOutOfRange = 505;

// Indexed by layer number, so the order must follow the Layer values; ParseLayoutFile casts the
// matching index straight to a Layer.
const char* const kLayerHeaders[CShopSite::kLayerCount] = {"[wall1]", "[wall2]", "[floor]", "[entrance]",
                                                           "[tree]"};

// The number of pictures an archive says it holds, -1 when it cannot say.
int ArchivePictureCount(const CString& path) {
    if (path.IsEmpty())
        return -1;
    std::ifstream in(fw::ResolveOsPath(path), std::ios::binary);
    std::uint8_t head[8] = {};
    // Eight bytes just cover the 16-bit count at offset 6. A shorter or unopened file fails this
    // read and gives -1, which can never exceed a number of loaded pictures.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return -1;
    if (std::memcmp(head, "DAR:8", DAR_MAGIC_SIZE) != 0)
        return -1;
    return DarReadU16(head + 6);
}

// A layer's pictures that do not fit before the next layer's slots: the rest
// of the layer still loads, the excess is left out and the player is told.
void ReportLayerExcess(int layer, const CString& name) {
    KanvoReportError(KANVO_ERR_TOO_MANY, std::string(kLayerHeaders[layer]) + " " + name.ToUtf8());
}

} // namespace

bool CShopSite::LoadLayout(const CString& name) {
    // The search has told the player when there is no such file.
    const CString path = m_settings.FindScreenFile(name);
    if (path.IsEmpty())
        return false;
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, &error)) {
        AfxMessageBox(error.GetErrorMessage(), MB_ICONSTOP);
        return false;
    }
    // Set before parsing because ReadImageSection puts this name in its message when the grid is
    // too large.
    m_layoutName = name;
    return ParseLayoutFile(file);
}

// Sections are handled in file order, and [image] has to come before [move]: the grid size comes
// from [image], and Allocate replaces the whole floor with free cells, wiping any blocks set
// earlier. A header that matches nothing is passed over, as are the lines under it unless one is
// itself a known header.
bool CShopSite::ParseLayoutFile(CStdioFile& file) {
    CSiteFileReader reader(file);
    CString line;
    while (reader.Next(line)) {
        if (line == "[image]") {
            if (!ReadImageSection(reader))
                return false;
            m_walkGrid.Allocate(m_columns, m_rows);
        } else if (line == "[move]") {
            ReadMoveSection(reader);
        } else if (line == "[sidewalk]") {
            ReadSidewalkSection(reader);
        } else {
            for (int layer = 0; layer < kLayerCount; ++layer)
                if (line == kLayerHeaders[layer]) {
                    ReadSpriteSection(reader, static_cast<Layer>(layer));
                    break;
                }
        }
    }
    // A read error inside a section looks like the section's end to the method reading it, so
    // ReadImageSection can still return true. This check turns such a half-read file into a failed
    // load.
    if (reader.Failed())
        return false;
    m_background.SetPattern(kBackgroundSlot);
    m_background.SetPos(0, 0);
    ResetRunCounters();
    return true;
}

bool CShopSite::ReadImageSection(CSiteFileReader& reader) {
    // The geometry takes effect only at the end of the section, all at once.
    int base[2] = {m_baseX, m_baseY};
    int size[2] = {m_cellWidth, m_cellHeight};
    int count[2] = {m_columns, m_rows};
    int door[2] = {m_doorCol, m_doorRow};
    int waiting[2] = {m_waitingX, m_waitingY};

    CString line;
    while (reader.NextInSection(line)) {
        if (!IsKeyLine(line)) {
            const CString path = m_settings.FindImageFile(line);
            if (path.IsEmpty() || PatEntryDARFile(kBackgroundSlot, 1, path) == 0)
                return false;
            m_backgroundPresent = 1;
            continue;
        }
        const CTokenArray words(line);
        if (words.GetSize() < 3)
            continue;
        const CString key = LowerKey(words[0]);
        int* pair = nullptr;
        if (key == "*base")
            pair = base;
        else if (key == "*csize")
            pair = size;
        else if (key == "*ccount")
            pair = count;
        else if (key == "*visitor")
            pair = door;
        else if (key == "*waiting")
            pair = waiting;
        if (pair) {
            pair[0] = ParseInt(words[1]);
            pair[1] = ParseInt(words[2]);
        }
    }

    // Negative counts become 0, an empty floor, before BuildCellRects casts them to an unsigned
    // size; a cast -1 would ask reserve for an enormous block. The members are still untouched at
    // the limit check, so too large a grid leaves the old geometry standing.
    for (int& n : count)
        if (n < 0)
            n = 0;
    if (count[0] > kMaxGridSide || count[1] > kMaxGridSide) {
        AfxMessageBox(m_layoutName + " : " + LoadStringId(kOutOfRange), MB_ICONSTOP);
        return false;
    }
    m_baseX = base[0];
    m_baseY = base[1];
    m_cellWidth = size[0];
    m_cellHeight = size[1];
    m_columns = count[0];
    m_rows = count[1];
    m_doorCol = door[0];
    m_doorRow = door[1];
    m_waitingX = waiting[0];
    m_waitingY = waiting[1];
    BuildCellRects();
    return true;
}

void CShopSite::BuildCellRects() {
    m_cellRects.clear();
    m_cellRects.reserve(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
    const int w = m_cellWidth;
    const int h = m_cellHeight;
    // The base point is the top middle of cell (0, 0). With base (300, 100) and cells of 64 x 32,
    // d is 32 and e is 16, so the first rectangle is 268..332 by 100..132. The next column starts
    // at left 299, top 115, and the next row at left 237, top 115.
    const int d = w / 2;
    const int e = h / 2;
    // One column step goes right and down, one row step left and down;
    // neighbouring cells share a pixel's overlap.
    KanvoRect rowStart{m_baseX - d, m_baseY, m_baseX - d + w, m_baseY + h};
    for (int row = 0; row < m_rows; ++row) {
        KanvoRect r = rowStart;
        for (int col = 0; col < m_columns; ++col) {
            m_cellRects.push_back(r);
            r.left += d - 1;
            r.right += d - 1;
            r.top += e - 1;
            r.bottom += e - 1;
        }
        rowStart.left -= d - 1;
        rowStart.right -= d - 1;
        rowStart.top += e - 1;
        rowStart.bottom += e - 1;
    }
}

void CShopSite::ReadMoveSection(CSiteFileReader& reader) {
    CString line;
    int row = 0;
    while (reader.NextInSection(line)) {
        if (row >= m_rows)
            continue;
        const std::string_view s = line.view();
        std::size_t at = 0;
        for (int col = 0; col < m_columns; ++col) {
            if (at < s.size()) {
                // One character stands for one cell, and a double-byte Big5 character also counts
                // as one, so the position moves on by n. On a floor of four columns "1101" blocks
                // column 2 only; "0" blocks column 0 and leaves the three columns past the end of
                // the line free.
                const std::size_t n = fw::Big5CharLen(s, at);
                if (n == 1 && s[at] == '0')
                    m_walkGrid.Block(col, row);
                else
                    m_walkGrid.SetFree(col, row, 1);
                at += n;
            } else {
                m_walkGrid.SetFree(col, row, 1);
            }
        }
        ++row;
    }
    m_walkGrid.Rebuild();
}

void CShopSite::ReadSidewalkSection(CSiteFileReader& reader) {
    CString line;
    while (reader.NextInSection(line)) {
        if (!IsKeyLine(line))
            continue;
        const CTokenArray words(line);
        if (words.GetSize() < 1)
            continue;
        const CString key = LowerKey(words[0]);
        // The four numbers are the left, top, right and bottom edges, not a size: 10 20 50 90 is a
        // rectangle 40 wide and 70 high.
        if (key == "*door" && words.GetSize() >= 5) {
            m_doorRect =
                KanvoRect{ParseInt(words[1]), ParseInt(words[2]), ParseInt(words[3]), ParseInt(words[4])};
        } else if (key == "*left" && words.GetSize() >= 3) {
            m_entryStart[1] = ParseInt(words[1]);
            m_entryEnd[1] = ParseInt(words[2]);
        } else if (key == "*right" && words.GetSize() >= 3) {
            // The "right" span has always been the bottom edge.
            m_entryStart[0] = ParseInt(words[1]);
            m_entryEnd[0] = ParseInt(words[2]);
        }
    }
}

void CShopSite::ReadSpriteSection(CSiteFileReader& reader, Layer layer) {
    CString line;
    while (reader.NextInSection(line)) {
        // The reader never hands out an empty line, so line[0] exists. '@' places a sprite;
        // anything else names pictures for the layer.
        if (line[0] != '@') {
            AddLayerPictures(layer, line);
            continue;
        }
        const CTokenArray words(line);
        if (words.GetSize() < 4)
            continue;
        auto sprite = std::make_unique<CSprite>();
        sprite->SetPosZ(ParseInt(words[1]), ParseInt(words[2]), kLayerCode[layer]);
        // A picture number far out of range only leaves the sprite without
        // a picture; the sum is taken wide so it cannot overflow.
        const std::int64_t slot = static_cast<std::int64_t>(kLayerFirstSlot[layer]) + ParseInt(words[3]) - 1;
        sprite->SetPattern(slot >= INT_MIN && slot <= INT_MAX ? static_cast<int>(slot) : -1);
        // What the player has not bought yet is not shown; trees always are.
        sprite->m_visible = layer == kTree ? 1 : 0;
        // The group gets a bare pointer while m_layerSprites keeps ownership. Clear must choose
        // the group by the same test, or it would take the sprite out of the wrong one.
        CSpriteGroup& group = layer == kWall2 || layer == kFloor ? m_interiorGroup : m_exteriorGroup;
        group.Add(sprite.get());
        m_layerSprites[layer].push_back(std::move(sprite));
    }
}

void CShopSite::AddLayerPictures(Layer layer, const CString& name) {
    CDarSlotList& list = m_layerPictures[layer];
    const int room = kLayerFirstSlot[layer] + kLayerRoom[layer] - list.GetNextSlot();
    if (room <= 0) {
        ReportLayerExcess(layer, name);
        return;
    }
    // Emptied so that a path left from an earlier picture cannot be counted below; an empty path
    // gives -1.
    m_lastPicture.Empty();
    const int loaded = list.AddCString(name, room);
    // Filling the room exactly does not tell whether anything was left over, so the archive's own
    // count decides: with room for 30, an archive of 30 passes quietly and one of 31 is reported.
    if (loaded == room && ArchivePictureCount(m_lastPicture) > loaded)
        ReportLayerExcess(layer, name);
}

void CShopSite::ResetLayerSlots() {
    for (int layer = 0; layer < kLayerCount; ++layer)
        m_layerPictures[layer].SetNextSlot(kLayerFirstSlot[layer]);
}

void CShopSite::Clear() {
    m_baseX = m_baseY = 0;
    m_cellWidth = m_cellHeight = 0;
    m_columns = m_rows = 0;
    m_backgroundPresent = 0;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        CSpriteGroup& group = layer == kWall2 || layer == kFloor ? m_interiorGroup : m_exteriorGroup;
        // Sprites leave their group before the vector destroys them, or the group would keep
        // dangling pointers.
        for (auto& sprite : m_layerSprites[layer])
            group.Remove(sprite.get());
        m_layerSprites[layer].clear();
        m_layerPictures[layer].RemoveAll();
    }
    m_walkGrid.Free();
    m_cellRects.clear();
    // AddLayerPictures measures its room from the next slot, so each list must start again at its
    // layer's first one.
    ResetLayerSlots();
}

void CShopSite::DrawBackground() {
    DrawSprite(&m_background);
    DrawSprite(&m_interiorGroup);
}

void CShopSite::ShowSpriteKind(int firstSlot) {
    // The loop stops short of the trees because ReadSpriteSection makes them visible from the
    // start. A number that is no layer's first slot changes nothing.
    for (int layer = 0; layer < kTree; ++layer)
        if (kLayerFirstSlot[layer] == firstSlot) {
            for (auto& sprite : m_layerSprites[layer])
                sprite->m_visible = 1;
            return;
        }
}

KanvoRect CShopSite::GetCellRect(int col, int row) const {
    // Rectangles are stored row by row, unlike the cells of the walk grid: with 10 columns, cell
    // (3, 2) is element 23. Without the column check, a column past the edge would quietly give a
    // cell of the next row.
    if (col < 0 || row < 0 || col >= m_columns || row >= m_rows)
        return KanvoRect{};
    return m_cellRects[static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * m_columns];
}

void CShopSite::SetCellFree(int col, int row, int free) {
    // Only the upper bounds are tested here; the walk grid's Inside turns away negative positions.
    // The graph is not rebuilt, so paths follow the change only after a Rebuild.
    if (col < m_columns && row < m_rows)
        m_walkGrid.SetFree(col, row, free);
}

int CShopSite::IsCellFree(int col, int row) const {
    if (col < m_columns && row < m_rows)
        return m_walkGrid.IsFree(col, row);
    return 0;
}
