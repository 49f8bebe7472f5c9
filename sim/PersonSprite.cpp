#include "sim/PersonSprite.h"

#include "data/DataLine.h"
#include "data/WalkGrid.h"
#include "fw/FileException.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"
#include "gfx/DrawSurface.h"
#include "gfx/PatternStore.h"
#include "sim/PersonHost.h"

#include <climits>

namespace {

// Reads the lines of the section being read, up to its end line; false at
// the end line or at the end of the file.
bool NextInSection(CStdioFile& file, CString& line) {
    return ReadDataLine(file, line) && !IsEndLine(line);
}

// Whether the multimedia time has not yet reached a stamp. The clock wraps
// after some 49 days of uptime; the difference stays right across the wrap.
bool Before(std::uint32_t now, std::uint32_t stamp) {
    return static_cast<std::int32_t>(now - stamp) < 0;
}

} // namespace

CPersonSprite::CPersonSprite(CPersonHost* host) : m_host(host) {
    m_nextTime = Now();
}

CPersonSprite::~CPersonSprite() = default;

void CPersonSprite::SetHost(CPersonHost* host) {
    m_host = host;
    m_nextTime = Now();
}

std::uint32_t CPersonSprite::Now() const {
    return m_host ? m_host->PersonMilliseconds() : 0;
}

// ---- Character file ---------------------------------------------------------

int CPersonSprite::LoadFile(const CString& path) {
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, &error)) {
        AfxMessageBox(error.GetErrorMessage(), MB_ICONSTOP);
        return 0;
    }
    return ReadSections(file);
}

int CPersonSprite::ReadSections(CStdioFile& file) {
    int result = 1;
    CString line;
    while (ReadDataLine(file, line)) {
        if (line == "[image]")
            result = ReadImageSection(file);
        else if (line == "[setting]")
            result = ParseSetting(file);
        else
            continue;
        if (!result)
            return 0;
    }
    SetCell(-1, -1);
    return result;
}

int CPersonSprite::ReadImageSection(CStdioFile& file) {
    CString line;
    while (NextInSection(file, line)) {
        if (IsKeyLine(line)) {
            const CTokenArray words(line);
            if (words.GetSize() >= 2 && LowerKey(words[0]) == "*animation") {
                for (int i = 1; i < words.GetSize(); ++i)
                    m_animation.push_back(ParseInt(words[i]));
            }
        } else if (line[0] == '@') {
            // "@ 3 50": pictures per direction, then the step delay. A line
            // with fewer words ("@3 50" is two) is no pace line at all.
            const CTokenArray words(line);
            if (words.GetSize() >= 3) {
                m_framesPerDirection = ParseInt(words[1]);
                m_stepDelay = ParseInt(words[2]);
            }
        } else {
            m_sheetName = line;
            if (m_host) {
                int first = 0;
                m_host->PersonGetPattern(line, &first);
                m_sheetBase = first;
                CSprite::SetPattern(first);
            }
        }
    }
    return 1;
}

int CPersonSprite::ParseSetting(CStdioFile&) {
    return 0;
}

void CPersonSprite::OnArrive() {}

// ---- Placing ----------------------------------------------------------------

void CPersonSprite::SetCell(int col, int row) {
    const int newCol = col == -1 ? m_col : col;
    const int newRow = row == -1 ? m_row : row;
    const CWalkGrid* grid = m_host ? m_host->PersonWalkGrid() : nullptr;
    // A person read before the site has a floor keeps where it was.
    if (!grid || newCol < 0 || newRow < 0 || newCol >= grid->GetColumnCount() ||
        newRow >= grid->GetRowCount())
        return;
    m_col = newCol;
    m_row = newRow;
    const KanvoRect r = m_host->PersonCellRect(m_col, m_row);
    SetFootPosition(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

void CPersonSprite::SetFootPosition(int x, int y) {
    m_draw.x = x - PatGetWidth(m_draw.pattern) / 2;
    m_draw.y = y - PatGetHeight(m_draw.pattern);
    m_depthKey = m_col * 100 + m_row;
}

int CPersonSprite::GetFootX() const {
    return m_draw.x + PatGetWidth(m_draw.pattern) / 2;
}

int CPersonSprite::GetFootY() const {
    return m_draw.y + PatGetHeight(m_draw.pattern);
}

void CPersonSprite::SetPattern(int pattern) {
    m_draw.pattern = pattern;
}

int CPersonSprite::DirectionBlock(int direction) {
    static constexpr int kBlocks[kDirections] = {2, 3, 0, 1};
    return direction >= 0 && direction < kDirections ? kBlocks[direction] : 0;
}

int CPersonSprite::SubStepCount() const {
    return m_animation.empty() ? 1 : static_cast<int>(m_animation.size());
}

int CPersonSprite::AnimationOffset(int subStep) const {
    if (subStep < 0 || static_cast<std::size_t>(subStep) >= m_animation.size())
        return 0;
    return m_animation[static_cast<std::size_t>(subStep)];
}

int CPersonSprite::SheetPicture(int block, int offset) const {
    const long long picture =
        static_cast<long long>(m_sheetBase) + static_cast<long long>(block) * m_framesPerDirection + offset;
    return picture < 0 || picture > INT_MAX ? -1 : static_cast<int>(picture);
}

void CPersonSprite::SetFacingFrame() {
    m_draw.pattern = SheetPicture(DirectionBlock(m_direction), 0);
}

// ---- Walking ----------------------------------------------------------------

void CPersonSprite::WalkTo(int col, int row) {
    if (m_walking || m_moving)
        return;
    int count = 0;
    if (const CWalkGrid* grid = m_host ? m_host->PersonWalkGrid() : nullptr)
        grid->FindPath(m_col, m_row, col, row, m_path.data(), kMaxPath, &count);
    m_pathCount = count;
    m_walking = 1;
}

int CPersonSprite::DistanceTo(int col, int row) const {
    const CWalkGrid* grid = m_host ? m_host->PersonWalkGrid() : nullptr;
    return grid ? grid->Distance(m_col, m_row, col, row) : kMaxPath;
}

void CPersonSprite::Step() {
    if (!m_moving && m_pathCount <= 0) {
        if (m_walking) {
            m_walking = 0;
            if (m_pendingFacing != -1) {
                if (m_pendingFacing >= 0 && m_pendingFacing < kDirections) {
                    m_direction = m_pendingFacing;
                    SetFacingFrame();
                }
                m_pendingFacing = -1;
            }
            OnArrive();
        }
        return;
    }
    const std::uint32_t now = Now();
    if (Before(now, m_nextTime))
        return;

    if (m_moving) {
        ++m_subStep;
    } else {
        // The code is used up whether or not the cell can be entered.
        const int code = m_path[static_cast<std::size_t>(--m_pathCount)];
        m_subStep = 0;
        int col = m_col;
        int row = m_row;
        switch (code) {
        case 37:
            m_direction = 0;
            --col;
            break;
        case 39:
            m_direction = 2;
            ++col;
            break;
        case 38:
            m_direction = 1;
            --row;
            break;
        case 40:
            m_direction = 3;
            ++row;
            break;
        default:
            return; // not a step: nothing to turn to
        }
        SetFacingFrame();
        const CWalkGrid* grid = m_host ? m_host->PersonWalkGrid() : nullptr;
        // Somebody put furniture in the way since the path was found: turn
        // towards it and go on with the next code on the next frame.
        if (!grid || !grid->IsFree(col, row))
            return;
        m_subStep = 1;
        // The cell changes as the step starts, so the depth sort already
        // puts the person among the things of the cell it walks into.
        m_col = col;
        m_row = row;
        m_moving = 1;
    }

    const int f = SubStepCount();
    const int hx = ((m_host ? m_host->PersonCellWidth() : 0) - 1) / 2;
    const int hy = ((m_host ? m_host->PersonCellHeight() : 0) - 1) / 2;
    int dx = hx / f;
    int dy = hy / f;
    if (m_subStep >= f) {
        m_moving = 0;
        m_subStep = 0;
        // The last sub-step takes what the division left, so a cell step
        // always covers the whole half cell.
        dx += hx % f;
        dy += hy % f;
    }
    m_nextTime = now + static_cast<std::uint32_t>(m_stepDelay);

    int x = GetFootX();
    int y = GetFootY();
    switch (m_direction) {
    case 0:
        x -= dx;
        y -= dy;
        break;
    case 1:
        x += dx;
        y -= dy;
        break;
    case 2:
        x += dx;
        y += dy;
        break;
    default:
        x -= dx;
        y += dy;
        break;
    }
    SetFootPosition(x, y);
    // The pictures of one sheet share their size, so the feet stay put.
    m_draw.pattern = SheetPicture(DirectionBlock(m_direction), AnimationOffset(m_subStep));
}

// ---- Balloon, drawing and clicks ---------------------------------------------

void CPersonSprite::SetBalloonIcon(int icon, int shown) {
    m_balloonIcon = icon;
    m_balloonShown = shown;
}

void CPersonSprite::SetBalloonText(const CString& text, int shown) {
    m_balloonText = text;
    m_balloonIcon = 0;
    m_balloonShown = shown;
}

void CPersonSprite::SetProfile(const StaffRecord& record) {
    m_profile = record;
    m_name = record.displayName;
}

KanvoRect CPersonSprite::BalloonRect(int balloonPattern) const {
    KanvoRect r;
    const int width = PatGetWidth(balloonPattern);
    r.left = GetFootX() - width / 2;
    r.right = r.left + width;
    r.bottom = GetFootY() - PatGetHeight(m_draw.pattern);
    r.top = r.bottom - PatGetHeight(balloonPattern);
    return r;
}

void CPersonSprite::Draw(CDrawSurface* surface) {
    CSprite::Draw(surface);
    if (m_host && m_host->PersonSiteHasGame())
        DrawBalloon(surface);
}

void CPersonSprite::DrawBalloon(CDrawSurface* surface) {
    if (!m_balloonShown && m_moodLevel != kTopMoodLevel)
        return;
    const int picture = kBalloonPattern + m_moodLevel;
    const KanvoRect r = BalloonRect(picture);
    m_balloon.m_draw.pattern = picture;
    m_balloon.SetPos(r.left, r.top);
    m_balloon.Draw(surface);
    if (m_moodLevel >= kTopMoodLevel)
        return;
    if (m_balloonIcon > 0) {
        m_balloonContent.m_draw.pattern = m_balloonIcon;
    } else {
        // Pattern 0 sends the text to the sprites' own text slot, never over
        // a picture of the game.
        m_balloonContent.m_draw.pattern = 0;
        m_balloonContent.RenderOutlinedText(m_balloonText, kBalloonTextHeight, kBalloonTextCentre,
                                            kBalloonTextOutline);
    }
    const int content = m_balloonContent.m_draw.pattern;
    const int width = PatGetWidth(content);
    const int height = PatGetHeight(content);
    m_balloonContent.SetPos(r.left + (r.right - r.left - width) / 2, r.top + (r.bottom - r.top - height) / 2);
    m_balloonContent.Draw(surface);
}

int CPersonSprite::HitTest(int x, int y) const {
    if (!m_visible)
        return 0;
    // One step, so the picture cannot be freed by a dialog between the
    // bounds and the pixel.
    CPatStoreLock lock;
    const int width = PatGetWidth(m_draw.pattern);
    const int height = PatGetHeight(m_draw.pattern);
    const int left = GetFootX() - width / 2;
    const int top = GetFootY() - height;
    if (x < left || y < top || x >= left + width || y >= top + height)
        return 0;
    KanvoSurfaceDesc desc;
    if (!PatLock(&desc, m_draw.pattern))
        return 0;
    const int px = x - left;
    const int py = y - top;
    if (px >= desc.width || py >= desc.height)
        return 0;
    const int transparent = PatGetTransparent(m_draw.pattern);
    return transparent >= 0 && *desc.Pixel(px, py) == transparent ? 0 : 1;
}

int CPersonSprite::HitTestBalloon(int x, int y) const {
    if (!m_visible || !m_balloonShown)
        return 0;
    const KanvoRect r = BalloonRect(kBalloonPattern);
    return x >= r.left && y >= r.top && x < r.right && y < r.bottom ? 1 : 0;
}
