#pragma once
// The plain value records the game hands between the simulation, the
// catalogues, the dialogs and the saved game. Each field is declared in the
// order the saved game writes it. Text is Big5 bytes in CString; numbers are
// 32-bit.
//
// A record never owns or points at a live object: where it refers to a
// person, a dish or a table it keeps that object's stable identity (a
// person's character-file path, a table's unique item name, a party's id), so
// a copy that outlives its object names nothing instead of dangling. An empty
// name or a zero id means "none".
#include "fw/CString.h"
#include "gfx/Sprite.h"

#include <array>
#include <cstdint>
#include <vector>

// A rectangle of floor cells; right and bottom are exclusive.
struct CellRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const CellRect&) const = default;
};

// A piece of furniture or equipment: in a catalogue, in the store room, or
// placed on the floor (every floor object keeps a copy).
struct ItemRecord {
    // Nothing has been read into a fresh record yet.
    static constexpr const char* kUnknown = "????";

    CString kind = kUnknown; // "table", "interior", "toilet", "kitchen" or "register"
    CString name = kUnknown; // unique in the game: kind and a six-digit serial
    CString file;            // the .itm file it was read from
    CString preview;         // path of the preview picture
    CString sheet;           // picture sheet of [image]
    CellRect cells;          // catalogue (0, 0, w, h); placed: its floor cells
    CString displayName;     // the words of *name joined by blanks
    CString comment;
    std::int32_t movable = 1; // the floor plan may move or remove it
    std::int32_t price = 0;   // purchase price; also the fixtures' lifetime
    std::int32_t maintenance = 0;
    std::int32_t date = 0;
    std::int32_t grade = 0;
    std::int32_t clean = 0;
    std::int32_t cool = 0;
    std::int32_t reserved = 0;    // a reserved table (floor-plan export)
    std::int32_t rotatable = 0;   // *rotate on
    std::int32_t direction = 0;   // quarter turns from the catalogue's orientation, 0..3
    std::int32_t accessSide = -1; // 0 top, 1 right, 2 bottom, 3 left; -1 none given
    // The waiter in charge of a table or the register's cashier, by the path
    // of the waiter's character file; empty for none.
    CString personInCharge;

    bool operator==(const ItemRecord&) const = default;
};

// One dish: in the catalogue, on the menu, or inside a cook's order.
struct DishRecord {
    CString dishClass;                // "menu" marks a meal; the rest are drinks and extras
    std::int32_t catalogueIndex = -1; // position in the catalogue it came from
    CString keyName;                  // unique; the menu is matched by it
    CString picture;                  // path of the picture file
    CString category;                 // cooking category; cooks' skills count per category
    CString displayName;
    std::int32_t price = 0;
    std::int32_t percentage = 0;         // 100 in a catalogue record, else carried along
    std::int32_t ingredientGrade = 0;    // 0..100
    std::int32_t boost = 0;              // 0..100
    std::int32_t cookingTime = 0;        // minutes set by the player; in an order, minutes left
    std::int32_t standardPrice = 0;      // *stand
    std::int32_t standardCost = 0;       // *stcost
    std::int32_t standardTime = 0;       // *time, minutes
    std::array<std::int32_t, 4> taste{}; // *taste; the third is the strength the player sets
    double portion = 0.0;                // 0.0..3.0
    std::int32_t quality = 0;
    std::int32_t costPrice = 0;        // ingredients of one portion
    std::int32_t purchaseQuantity = 0; // portions bought at each opening
    std::int32_t stock = 0;            // -1: the out-of-stock notice has been given
    CString matchingDrink;             // *match
    // The cook in charge, by the path of the cook's character file; empty
    // for none.
    CString cookInCharge;
    std::int32_t started = 0; // in an order: cooking has begun
    std::int32_t spare = 0;   // saved with the record

    bool operator==(const DishRecord&) const = default;
};

// One employee or candidate; every person on the floor keeps a copy.
struct StaffRecord {
    CString kind;              // "waiter" or "cook"
    CellRect cell{0, 0, 1, 1}; // a working person's 1 x 1 floor cell
    std::int32_t catalogueIndex = -1;
    CString file;                    // path of the character file; the staff pages match by it
    CString preview;                 // path of the preview picture
    CString displayName;             // *name
    CString comment;                 // [comment]
    std::int32_t age = 0;            // *age
    std::int32_t experience = 0;     // *nensu, years
    std::int32_t desiredWage = 0;    // *supply, per hour
    std::int32_t sex = 0;            // *sex, 0 or 1: greeting, check-out sound and uniform
    std::int32_t satisfaction = 100; // 0..100, shown as the mood face
    std::int32_t monthsEmployed = 0;
    std::int32_t hourlyWage = 0;   // what is actually paid per hour
    std::int32_t holidays = 0;     // per year
    std::int32_t employed = 0;     // works, or is to work when the list is applied
    std::int32_t changed = 0;      // hired or dismissed on the staff pages
    std::int32_t markerColor = 0;  // 1..8 once assigned; 0 in a fresh record
    std::int32_t doorDuty = 0;     // seats the arriving guests
    std::int32_t registerDuty = 0; // works the register
    // The live person the record was exported from, by the path of that
    // person's character file; empty for none.
    CString person;
    std::int32_t fileRead = 0; // the character file has been read once
    std::int32_t spare = 0;    // copied, never saved

    bool operator==(const StaffRecord&) const = default;
};

// A uniform; the game holds one for staff of sex 0 and one for sex 1.
struct UniformRecord {
    CString uniformClass;
    CString file; // the uniform file's path
    CString previewSheet;
    CString pictureSheet;
    std::int32_t grade = 0;
    std::int32_t trend = 0;

    bool operator==(const UniformRecord&) const = default;
};

// One place on the toilet-cleaning rota.
struct RotaEntry {
    CString waiterName;
    std::int32_t next = 0; // this waiter cleans next

    bool operator==(const RotaEntry&) const = default;
};

// One reservation of the day; the list is kept sorted by time.
struct ArrivalRecord {
    std::int32_t time = 0; // hhmm
    std::int32_t persons = 0;
    // The waiting party that will arrive, by its id; 0 for none. The game
    // owns the party until it arrives.
    std::int32_t group = 0;
    std::int32_t done = 0; // the reservation's hour was handled

    bool operator==(const ArrivalRecord&) const = default;
};

// A dish's display name and how often it sold.
struct NameCount {
    CString name;
    std::int32_t count = 0;

    bool operator==(const NameCount&) const = default;
};

// A dish ranking, highest count first. The limit is kept and saved with the
// list but the list is never cut to it: the dialogs show the top entries.
class CNameCountList {
public:
    static constexpr std::int32_t kDefaultLimit = 10;

    // One more sale of the name. Among equal counts the name raised last
    // comes first.
    void Increment(const CString& name);
    // Adds the other list's counts, name by name. Among equal counts the
    // entry that was ahead stays ahead.
    void Merge(const CNameCountList& other);
    // Copies the entry at index into out and returns 1; returns 0 and leaves
    // out alone when there is no such entry.
    int GetAt(int index, NameCount& out) const;
    void Copy(const CNameCountList& other);
    void Assign(const CNameCountList& other);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    std::int32_t GetLimit() const { return m_limit; }
    const std::vector<NameCount>& Entries() const { return m_entries; }
    // The saved game puts a list back exactly as it was written.
    void SetLimit(std::int32_t limit) { m_limit = limit; }
    void RemoveAll() { m_entries.clear(); }
    void AddEntry(const NameCount& entry) { m_entries.push_back(entry); }

    bool operator==(const CNameCountList&) const = default;

private:
    std::int32_t m_limit = kDefaultLimit;
    std::vector<NameCount> m_entries;
};

// One year's sales by calendar month.
struct MonthHistory {
    struct Entry {
        std::int32_t sales = 0;
        std::int32_t costs = 0; // purchases plus running costs
        std::int32_t guests = 0;

        bool operator==(const Entry&) const = default;
    };

    std::int32_t lastMonth = 0;     // 1..12, the last month filed; 0 none
    std::array<Entry, 12> months{}; // January .. December

    bool operator==(const MonthHistory&) const = default;
};

// A floating picture put up by an event script, taken down by the frame
// step once the multimedia clock passes its expiry.
struct OverlayText {
    CSprite sprite;          // the picture at its screen position
    std::int64_t expiry = 0; // milliseconds of the multimedia clock
};

// One dish in a cook's queue. The dish copy counts its minutes left in
// cookingTime and marks the start of cooking in started.
struct CookOrder {
    DishRecord dish;
    // The table the dish is for, by the table's unique item name; empty for
    // none.
    CString table;

    bool operator==(const CookOrder&) const = default;
};

// A cook's skill in one category.
struct DishSkill {
    CString category;
    std::int32_t level = 0; // 0..20
    std::int32_t count = 0;

    bool operator==(const DishSkill&) const = default;
};
