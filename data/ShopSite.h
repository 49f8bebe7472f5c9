#pragma once
// The premises of the current location: the street and the building, the
// isometric grid of the floor with the cells nobody may enter, where
// passers-by appear and where the door and the waiting line are, the layers
// the player buys (exterior wall, interior wall, floor, entrance) and the
// trees, the hour-by-hour traffic and guest mix, rent and deposit, the guest
// modifiers and comment, and the two rival magazines.
//
// One site lives as long as the view. It is read from two files: the site
// file (.spt) and the screen layout it names. The site is itself a drawing
// surface: its picture holds the background and the interior layers and is
// the background of the view's back buffer, so moving sprites are erased by
// copying from it.
//
// The site has no lock of its own: the render thread reads it every frame
// under the game lock, and every change comes through the view under the same
// lock.
#include "data/Magazine.h"
#include "data/WalkGrid.h"
#include "fw/CString.h"
#include "fw/Containers.h"
#include "gfx/DarSlotList.h"
#include "gfx/DrawSurface.h"
#include "gfx/KanvoSurfaceDesc.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteGroup.h"

#include <memory>
#include <vector>

class CAppSettings;
class CShopSiteHost;
class CSiteFileReader;
class CStdioFile;
class CTime;

using CUIntArray = CArray<unsigned int>;

// One hour of one day block.
struct TrafficSlot {
    static constexpr int kWeathers = 5;
    static constexpr int kGuestTypes = 17;

    int from = 0; // the hour's window, hhmm
    int to = 0;
    int traffic = 0;
    int traffic2 = 0; // after the script switches the street over
    double filter[kWeathers] = {};
    CUIntArray weights; // guest types 1..17
    int jimo = 0;       // % chance that a new guest is a local
};

class CShopSite : public CDrawSurface {
public:
    // The picture layers, in the order the site keeps and clears them.
    enum Layer { kWall1, kWall2, kFloor, kEntrance, kTree, kLayerCount };
    // Where each layer's pictures start, how many fit before the next layer
    // (28 onward is the start-up art), and the height its sprites stand at:
    // floor and interior wall behind everybody, the rest in front.
    static constexpr int kLayerFirstSlot[kLayerCount] = {2, 5, 25, 26, 27};
    static constexpr int kLayerRoom[kLayerCount] = {3, 20, 1, 1, 1};
    static constexpr int kLayerCode[kLayerCount] = {300000, -300000, -350000, 350000, 600000};
    static constexpr int kBackgroundSlot = 1;

    static constexpr int kDayBlocks = 7;
    static constexpr int kHours = 24;
    // A floor larger than this on either side is refused: the walking graph
    // and the floor plan are made for small rooms.
    static constexpr int kMaxGridSide = 64;
    static constexpr int kLayerValues = 16;

    // Reads the default magazine (local.mag); when that fails the player is
    // told and the site goes on with an empty one. The settings must outlive
    // the site: every later file search goes through them.
    explicit CShopSite(const CAppSettings& settings);
    ~CShopSite() override;

    // Reads a site file and the layout it names. False, with the player told
    // why, when a file cannot be found or read or a section fails; what was
    // read before stays (the caller clears first).
    bool Load(const CString& path);
    // Drops everything the layout built; hour tables, magazines, comment,
    // modifiers, deposit and rent stay until the next load.
    void Clear();

    // The background and the interior layers into the site's own picture.
    void DrawBackground();
    // Shows every sprite of the layer starting at that slot: 2 exterior wall,
    // 5 interior wall, 25 floor, 26 entrance; anything else does nothing.
    void ShowSpriteKind(int firstSlot);
    // Zeroes the layer values and has the game forget the old premises'
    // shop condition. Runs after every layout that loaded.
    void ResetRunCounters();

    // The rectangle of a cell; all zero for a cell outside the grid.
    KanvoRect GetCellRect(int col, int row) const;
    // Takes (0) or gives back (nonzero) a cell inside the grid.
    void SetCellFree(int col, int row, int free);
    int IsCellFree(int col, int row) const;

    // The day block (weekday 7 is block 0) and the slot of the hour.
    void SelectHourSlot(const CTime& time, int weekday);
    // Passing traffic of the current hour and weather, at most 100.
    int GetTrafficPercent() const;
    int GetJimoCount() const;
    // Appends the 17 guest-type weights of the current hour.
    void GetVisitorMix(CUIntArray& mix) const;

    // One slot of the tables; the caller passes a day block 0..6 and an hour 0..23.
    const TrafficSlot& GetHourSlot(int dayBlock, int hour) const;

    CShopSiteHost* m_game = nullptr; // set by the view; the site does not own it
    // Four groups of four (exterior wall, interior wall, entrance, floor):
    // grade, an unused group, cool, maintenance of the bought item.
    int m_layerValues[kLayerValues] = {};
    CString m_comment;
    // Added to every new guest's attributes; a site without [setting] keeps
    // the previous site's.
    int m_guestMoney = 0;
    int m_guestGrade = 0;
    int m_guestTrend = 0;
    int m_guestClean = 0;
    int m_guestHope = 0;
    int m_guestStay = 0;
    CString m_name;
    int m_deposit = 0;
    int m_rent = 0;
    CMagazine m_defaultMagazine;
    CMagazine m_siteMagazine;
    CString m_sitePath;

    int m_baseX = 0; // grid origin on the screen
    int m_baseY = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_columns = 0;
    int m_rows = 0;

    CSprite m_background;
    int m_backgroundPresent = 0;
    CSpriteGroup m_exteriorGroup; // exterior wall, entrance, trees: among the people
    CSpriteGroup m_interiorGroup; // floor and interior wall: drawn into the picture
    std::vector<std::unique_ptr<CSprite>> m_layerSprites[kLayerCount];
    CDarSlotList m_layerPictures[kLayerCount];

    CWalkGrid m_walkGrid;
    std::vector<KanvoRect> m_cellRects; // row by row: (col, row) is col + row * columns

    // Where passers-by come in: [0] along the bottom edge, [1] along the
    // left edge, from start to end.
    int m_entryStart[2] = {};
    int m_entryEnd[2] = {};
    int m_doorCol = 0; // where the admitted party stands
    int m_doorRow = 0;
    int m_waitingX = 0; // the head of the waiting line, pixels
    int m_waitingY = 0;
    KanvoRect m_doorRect; // passers-by inside it may come in

    TrafficSlot m_hourSlots[kDayBlocks][kHours];
    int m_hourSlot = 0;
    int m_weather = 0;
    int m_dayBlock = 0;
    int m_outdoorTemperature = 0;
    // Set by the script; only a new site object clears it.
    int m_trafficSwitch = 0;
    int m_siteLoaded = 0;

protected:
    bool ParseSiteFile(CStdioFile& file);
    void ResetHourSlots();
    bool LoadLayout(const CString& name);
    bool ParseLayoutFile(CStdioFile& file);
    void BuildCellRects();

private:
    bool ReadImageSection(CSiteFileReader& reader);
    void ReadMoveSection(CSiteFileReader& reader);
    void ReadSidewalkSection(CSiteFileReader& reader);
    void ReadSpriteSection(CSiteFileReader& reader, Layer layer);
    void AddLayerPictures(Layer layer, const CString& name);
    void ResetLayerSlots();
    // The current hour's slot, or null when a restored day block or hour
    // lies outside the tables.
    const TrafficSlot* CurrentSlot() const;

    const CAppSettings& m_settings;
    CString m_layoutName;  // for messages about the layout
    CString m_lastPicture; // the path the picture search found last
};
