#pragma once
// Everyone on the floor: guests, waiters and cooks. A person stands on one
// cell, takes its pictures and walking pace from a character file, and walks
// a found path one cell at a time. Each cell step is cut into as many
// sub-steps as the file's animation list has offsets, one per step delay of
// the multimedia clock, so people walk at the same speed whatever pace the
// game clock runs at. A person turns to face a direction, shows a balloon
// over its head (a mood picture with an icon or a short text in it), answers
// pixel-exact clicks and keeps a copy of a staff member's employee record.
//
// Character file, two sections each closed by "[end]" or "[END]":
//   [image]    *animation o1 o2 ...   frame offsets, appended line by line
//              @ F delay              pictures per direction, ms per step
//              name.dar               the character sheet
//   [setting]  read by the kind of person (guest, waiter, cook)
// The sheet holds four blocks of F pictures: right-down walking first, then
// left-down, left-up and right-up; guests add four seated pictures after them.
#include "fw/CString.h"
#include "gfx/Sprite.h"
#include "sim/GameRecords.h"

#include <array>
#include <cstdint>
#include <vector>

class CDrawSurface;
class CPersonHost;
class CStdioFile;

class CPersonSprite : public CSprite {
public:
    // Codes of a path, as the walking graph writes them (data/PathGraph.h).
    static constexpr int kMaxPath = 100;
    // Walking directions: 0 col - 1 (up left), 1 row - 1 (up right),
    // 2 col + 1 (down right), 3 row + 1 (down left).
    static constexpr int kDirections = 4;
    // Mood balloons are the start-up art's pictures 28 + level; at the top
    // level the balloon shows bare, whatever the balloon switch says.
    static constexpr int kBalloonPattern = 28;
    static constexpr int kTopMoodLevel = 7;
    static constexpr int kBalloonTextHeight = 10;
    static constexpr int kBalloonTextCentre = 255;
    static constexpr int kBalloonTextOutline = 0;

    explicit CPersonSprite(CPersonHost* host = nullptr);
    ~CPersonSprite() override;
    CPersonSprite(const CPersonSprite&) = delete;
    CPersonSprite& operator=(const CPersonSprite&) = delete;

    // The world the person walks in. The constructor starts the step timer
    // from the host's clock; a person made without a host stands still, and
    // a host set later restarts the timer.
    void SetHost(CPersonHost* host);
    CPersonHost* GetHost() const { return m_host; }

    // The picture, then the balloon while the site serves a game.
    void Draw(CDrawSurface* surface) override;
    // Reads the file's sections to its end; "[image]" and "[setting]" go to
    // their readers, and the first reader that answers 0 stops the load.
    // On success the person stands on its cell again. 1 when the file has
    // neither section.
    virtual int ReadSections(CStdioFile& file);
    // Opens the character file and reads it; a file that cannot be opened is
    // told to the player with the stop icon and gives 0.
    virtual int LoadFile(const CString& path);
    // The "[setting]" section of this kind of person. A person without a
    // kind of its own cannot be loaded from a file that has one: 0.
    virtual int ParseSetting(CStdioFile& file);
    // Once at the end of every walk, reached or not.
    virtual void OnArrive();

    // Puts the feet on the centre of a cell; -1 keeps that coordinate. A cell
    // outside the floor (or no floor at all) changes nothing. The path and
    // the walking state stay: a person put elsewhere mid-walk goes on with
    // the rest of its old path from there.
    void SetCell(int col, int row);
    // Places the picture by its bottom centre; the depth key follows the cell.
    void SetFootPosition(int x, int y);
    int GetFootX() const;
    int GetFootY() const;
    // The picture shown now (the sheet base stays).
    void SetPattern(int pattern);
    // The standing picture of the current direction.
    void SetFacingFrame();

    // Finds the path from the own cell and starts walking it. Ignored while
    // a walk or a cell step is under way. Without a path the walk ends at the
    // next step, at once.
    void WalkTo(int col, int row);
    // Steps of the path to a cell; kMaxPath when it cannot be reached.
    int DistanceTo(int col, int row) const;
    // One walking step; the game calls it once per frame.
    void Step();

    // 1 when the point is on a visible, non-transparent pixel of the picture.
    int HitTest(int x, int y) const;
    // 1 when the point is on the shown balloon's rectangle.
    int HitTestBalloon(int x, int y) const;
    // An icon picture (0 for none) inside the balloon.
    void SetBalloonIcon(int icon, int shown);
    // A short text inside the balloon; it replaces the icon.
    void SetBalloonText(const CString& text, int shown);

    // A staff member's record; its name becomes the display name.
    void SetProfile(const StaffRecord& record);
    StaffRecord GetProfile() const { return m_profile; }

    bool IsWalking() const { return m_walking != 0; }
    bool IsMoving() const { return m_moving != 0; }
    // The host's clock, 0 without a host.
    std::uint32_t Now() const;
    // The block of the sheet a direction walks with: {2, 3, 0, 1}[d], 0 for
    // anything outside 0..3.
    static int DirectionBlock(int direction);
    // Sub-steps of one cell step: the animation list's length. A file
    // without animation values walks with the single offset 0.
    int SubStepCount() const;
    // The animation offset of a sub-step; 0 outside the list.
    int AnimationOffset(int subStep) const;
    // The picture of a sheet block and animation offset: sheet base +
    // block x F + offset, or -1 (draws nothing) when a file's values put it
    // beyond any picture number.
    int SheetPicture(int block, int offset) const;

    // Saved with the person (pattern numbers are not: the sheet base is
    // looked up again by the sheet name).
    CString m_name;
    int m_col = 0;
    int m_row = 0;
    std::array<int, kMaxPath> m_path{}; // direction codes, used from the end
    int m_pathCount = 0;
    int m_moving = 0;
    int m_direction = 3;
    int m_framesPerDirection = 3; // F
    int m_subStep = 0;
    std::vector<int> m_animation;
    int m_sheetBase = 0;
    std::uint32_t m_nextTime = 0; // multimedia ms of the next walking step
    int m_stepDelay = 50;         // ms between walking steps
    int m_walking = 0;
    int m_pendingFacing = -1; // faced when the walk ends; -1 none
    StaffRecord m_profile;
    int m_balloonShown = 0;
    int m_balloonIcon = 0;
    CString m_balloonText;
    int m_moodLevel = 0; // 0..7, picks the balloon
    CString m_sheetName;

protected:
    // "[image]": animation, pace and sheet. Always 1.
    int ReadImageSection(CStdioFile& file);
    // The balloon's rectangle for a balloon picture, over the head.
    KanvoRect BalloonRect(int balloonPattern) const;

private:
    void DrawBalloon(CDrawSurface* surface);

    CPersonHost* m_host = nullptr; // the game that owns the person
    CSprite m_balloon;             // the mood picture
    CSprite m_balloonContent;      // the icon, or the text (rendered into its own slot)
};
