#pragma once
// What the floor items ask of the game they stand in. The items draw
// themselves as part of the scene, and the scene's depth order draws some
// objects too early: an item re-draws those that stand in front of it. The
// kitchen also draws the cooks at work. The game owns all these objects and
// implements this; an item without a host (a catalogue preview, a test) just
// draws itself.
#include <cstdint>

class CFloorItem;
class CSprite;
class CTableItem;

// A person on the floor as the front-object pass sees it: the sprite to draw
// and the cell it stands on. A null sprite means nobody.
struct FloorPerson {
    CSprite* sprite = nullptr;
    int col = 0;
    int row = 0;
};

// Where a cook is drawn in the kitchen: the pose picture (78..81 idle,
// 82..91 busy), the kitchen cell it is drawn on, and the multimedia time of
// the next pose change (0: change at once).
struct CookPose {
    int pose = 0;
    int col = 0;
    int row = 0;
    std::uint32_t timer = 0;

    bool operator==(const CookPose&) const = default;
};

class CFloorHost {
public:
    virtual ~CFloorHost() = default;

    // The fixtures; null where the floor has none.
    virtual CFloorItem* GetToilet() = 0;
    virtual CFloorItem* GetRegister() = 0;
    virtual CFloorItem* GetKitchen() = 0;
    // The tables and the decorations, in the game's list order; null for an
    // index outside the list.
    virtual int GetTableCount() const = 0;
    virtual CTableItem* GetTable(int index) = 0;
    virtual int GetDecorationCount() const = 0;
    virtual CFloorItem* GetDecoration(int index) = 0;
    // The waiters on the payroll, visible or not.
    virtual int GetWaiterCount() const = 0;
    virtual FloorPerson GetWaiter(int index) = 0;
    // The first guest of the party at the door and of the party at the
    // register; a null sprite when there is no such party.
    virtual FloorPerson GetDoorGuest() = 0;
    virtual FloorPerson GetRegisterGuest() = 0;

    // The cooks, in the game's cook list: how many orders wait in each one's
    // queue, and where and how the kitchen draws it.
    virtual int GetCookCount() const = 0;
    virtual int GetCookOrderCount(int index) const = 0;
    virtual CookPose GetCookPose(int index) const = 0;
    virtual void SetCookPose(int index, const CookPose& pose) = 0;

    // Open for business: cooks are drawn only then.
    virtual bool IsShopOpen() const = 0;
    // The multimedia clock in milliseconds, as the cooks' pose timers count.
    virtual std::uint32_t NowMs() const = 0;
};
