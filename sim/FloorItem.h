#pragma once
// A piece of furniture or equipment on the restaurant floor: a sprite that
// stands on a rectangle of floor cells, read from an item file (.itm), turned
// to one of four directions, with one access cell from which the staff serve
// it. Decorations, the toilet, the kitchen, the register and the tables all
// derive from it.
//
// The game owns the items. The creator sets the site (cells and their screen
// rectangles), the host (the game, for the objects drawn in front) and the
// pattern registry (the picture sheets), then loads the item's file or
// places it.
#include "fw/CString.h"
#include "gfx/KanvoSurfaceDesc.h"
#include "gfx/Sprite.h"
#include "sim/GameRecords.h"

class CDrawSurface;
class CFloorHost;
class CPatternRegistry;
class CShopSite;
class CSpriteGroup;
class CStdioFile;

class CFloorItem : public CSprite {
public:
    static constexpr int kDirections = 4;

    CFloorItem();
    ~CFloorItem() override;
    CFloorItem(const CFloorItem&) = delete;
    CFloorItem& operator=(const CFloorItem&) = delete;

    // The picture, then whatever stands in front of the item although the
    // scene's depth order drew it already.
    void Draw(CDrawSurface* surface) override;
    // Reads [image] and [setting] from an open item file, then turns the item
    // to the direction and takes the cells of the rectangle. Returns 1.
    virtual int ReadSections(CStdioFile& file, int left, int top, int right, int bottom, int direction);
    // Opens the item file and reads it; 0, after the file error's box, when
    // it cannot be opened (the item keeps its defaults).
    virtual int LoadFile(const CString& path, int left, int top, int right, int bottom, int direction);
    // Moves or turns the item without reading its file. The caller has given
    // the old cells back first, and passes the rectangle of the new direction.
    virtual void Place(int left, int top, int right, int bottom, int direction);
    // Shows the picture of the direction and turns the access side word with
    // the item, a quarter at a time. A direction outside 0..3 changes nothing.
    virtual void SetDirection(int direction);
    // Takes the cells, puts the picture on them, and works out the depth key
    // and the access cell.
    virtual void Occupy(int left, int top, int right, int bottom);

    // 1 when the item is visible and its picture has a pixel that is not
    // transparent at (x, y).
    int HitTest(int x, int y) const;

    ItemRecord GetRecord() const { return m_record; }
    void SetRecord(const ItemRecord& record) { m_record = record; }

    void SetSite(CShopSite* site) { m_site = site; }
    void SetHost(CFloorHost* host) { m_host = host; }
    void SetPatternRegistry(CPatternRegistry* patterns) { m_patterns = patterns; }
    CShopSite* GetSite() const { return m_site; }
    CFloorHost* GetHost() const { return m_host; }

    // The values of the item file's [setting].
    int m_grade = 0;
    int m_clean = 0;
    int m_comf = 0;
    int m_cool = 0;
    // Days the toilet, kitchen or register has been in use, and whether it
    // still works; the wear checks of the shop day read and set both.
    int m_daysInUse = 0;
    int m_inOrder = 1;
    // Where a person stands to serve the item.
    int m_accessCol = 0;
    int m_accessRow = 0;
    CellRect m_cells; // the floor cells covered; right and bottom exclusive
    int m_sheetBase = 0;
    int m_reservedValue = 0; // kept in the saved game, always 0
    ItemRecord m_record;
    int m_direction = 0; // 0..3
    CString m_sheetName;
    // The side of the item where the access cell lies ("left", "right",
    // "top", "bottom"; any other word counts as "bottom") and its position
    // along that side, from 1.
    CString m_sideWord = "right";
    int m_sideCount = 1;
    // The walking direction a person on the access cell faces to look at
    // the item.
    int m_accessSide = 0;

    // The union of the screen rectangles of the cells in the rectangle;
    // cells outside the floor add nothing. Empty without a site.
    static KanvoRect UnionRect(const KanvoRect& a, const KanvoRect& b);
    KanvoRect CellsOnScreen(const CellRect& cells) const;
    // Screen rectangle of one cell; empty without a site or outside the floor.
    KanvoRect CellOnScreen(int col, int row) const;

protected:
    bool ReadImageSection(CStdioFile& file);
    bool ReadSettingSection(CStdioFile& file);
    // Looks the sheet up and makes it the item's pictures.
    void SetSheet(const CString& name);
    // Takes (free 0) or gives back the cells of the rectangle inside the floor.
    void MarkCells(const CellRect& cells, int free);
    // Puts a sprite so that the bottom centre of its picture lies at the
    // bottom centre of the rectangle.
    static void PlaceBottomCentred(CSprite& sprite, const KanvoRect& on);

    // Gathers what stands in front of the item but was drawn before it.
    virtual void GatherFrontObjects(CSpriteGroup& group);
    void DrawFrontObjects(CDrawSurface* surface);
    // The rules every item uses for another item: drawn earlier, on or below
    // this item's bottom row, its right edge within this item's columns.
    bool ItemIsInFront(CFloorItem* other, const CellRect& otherCells) const;
    // The rectangle the front pass compares for a fixture: its record's.
    static CellRect FixtureCells(const CFloorItem& fixture) { return fixture.m_record.cells; }

    CShopSite* m_site = nullptr;
    CFloorHost* m_host = nullptr;
    CPatternRegistry* m_patterns = nullptr;
};

// Adds without leaving the int range: item files and saved games may hold any
// number, and a cell arithmetic overflow must not become undefined.
int ClampedSum(long long a, long long b = 0, long long c = 0);
