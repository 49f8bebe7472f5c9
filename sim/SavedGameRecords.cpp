// The plain records of the saved game: items, staff profiles, dishes,
// uniforms, dish rankings, the rota, the month history and the events.
#include "sim/Cook.h"
#include "sim/EventList.h"
#include "sim/SavedGameBlocks.h"

namespace {

// A field that names a live object: written as 0, and a loaded record names
// nobody whatever the file holds there.
template <class Io> void NobodyField(Io& io, CString& field) {
    // The number is read on loading although its value is dropped, because the fields after it sit
    // behind it in the file.
    std::int32_t raw = 0;
    io.Int(raw);
    if constexpr (Io::kLoading)
        field.Empty();
}

} // namespace

// The same body loads and saves: Io decides the direction, and the order of the calls is the order
// of the fields in the file. Moving, adding or dropping a line changes the layout for both
// directions at once.
template <class Io> void VisitItemRecord(Io& io, ItemRecord& r) {
    io.Str(r.kind);
    io.Str(r.name);
    io.Str(r.file);
    io.Str(r.preview);
    io.Str(r.sheet);
    VisitRect(io, r.cells);
    io.Str(r.displayName);
    io.Str(r.comment);
    io.Int(r.movable);
    io.Int(r.price);
    io.Int(r.maintenance);
    io.Int(r.date);
    io.Int(r.grade);
    io.Int(r.clean);
    io.Int(r.cool);
    io.Int(r.reserved);
    io.Int(r.rotatable);
    // The floor plan turns and places a record by its direction.
    io.Int(r.direction, 0, 3);
    io.Int(r.accessSide);
    NobodyField(io, r.personInCharge);
}

template <class Io> void VisitStaffProfile(Io& io, StaffRecord& r) {
    io.Str(r.kind);
    VisitRect(io, r.cell);
    io.Int(r.catalogueIndex);
    io.Str(r.file);
    io.Str(r.preview);
    io.Str(r.displayName);
    io.Str(r.comment);
    io.Int(r.age);
    io.Int(r.experience);
    io.Int(r.desiredWage);
    io.Int(r.sex);
    io.Int(r.satisfaction);
    io.Int(r.monthsEmployed);
    io.Int(r.hourlyWage);
    io.Int(r.holidays);
    io.Int(r.employed);
    io.Int(r.changed);
    // 0 until the staff pages give the colour; then one of the eight.
    io.Int(r.markerColor, 0, 8);
    io.Int(r.doorDuty);
    io.Int(r.registerDuty);
    NobodyField(io, r.person);
    io.Int(r.fileRead);
}

template <class Io> void VisitDishRecord(Io& io, DishRecord& r) {
    io.Str(r.dishClass);
    io.Int(r.catalogueIndex);
    io.Str(r.keyName);
    io.Str(r.picture);
    io.Str(r.category);
    io.Str(r.displayName);
    io.Int(r.price);
    io.Int(r.percentage);
    io.Int(r.ingredientGrade);
    io.Int(r.boost);
    io.Int(r.cookingTime);
    io.Int(r.standardPrice);
    io.Int(r.standardCost);
    io.Int(r.standardTime);
    // The values go out with no count in front, so the length of taste is a fixed part of the
    // layout.
    for (std::int32_t& t : r.taste)
        io.Int(t);
    io.Double(r.portion);
    io.Int(r.quality);
    io.Int(r.costPrice);
    io.Int(r.purchaseQuantity);
    io.Int(r.stock);
    io.Str(r.matchingDrink);
    // A dish refers to its cook by the file of the cook's profile, the saved game by the cook's
    // name. This string carries the name in both directions, and the branches around the Str call
    // translate it.
    CString cook;
    if constexpr (!Io::kLoading)
        cook = io.Names().CookName(r.cookInCharge);
    io.Str(cook);
    if constexpr (Io::kLoading) {
        // The cook must be findable through Names() by the time a dish is loaded. A name that
        // matches no cook leaves the dish with nobody in charge.
        const CCook* found = io.Names().FindCookByName(cook);
        r.cookInCharge = found ? found->GetProfile().file : CString();
    }
    io.Int(r.started);
    io.Int(r.spare);
}

template <class Io> void VisitUniform(Io& io, UniformRecord& r) {
    io.Str(r.uniformClass);
    io.Str(r.file);
    io.Str(r.previewSheet);
    io.Str(r.pictureSheet);
    io.Int(r.grade);
    io.Int(r.trend);
}

template <class Io> void VisitNameCountList(Io& io, CNameCountList& list) {
    std::int32_t limit = list.GetLimit();
    io.Int(limit);
    // VisitList works on a copy: saving leaves the list itself untouched, and loading fills the
    // copy, which is then fed back through the list's own methods.
    std::vector<NameCount> entries = list.Entries();
    VisitList(io, entries, 5, [&io](NameCount& e) {
        io.Str(e.name);
        io.Int(e.count);
    });
    if constexpr (Io::kLoading) {
        // The limit is set and the old entries dropped before the first AddEntry, so the loaded
        // entries meet the limit from the file and an empty list.
        list.SetLimit(limit);
        list.RemoveAll();
        for (const NameCount& e : entries)
            list.AddEntry(e);
    }
}

template <class Io> void VisitRotaEntry(Io& io, RotaEntry& r) {
    io.Str(r.waiterName);
    io.Int(r.next);
}

template <class Io> void VisitMonthHistory(Io& io, MonthHistory& h) {
    io.Int(h.lastMonth, 0, 12);
    // The months follow without a count, so their number is a fixed part of the layout.
    for (MonthHistory::Entry& e : h.months) {
        io.Int(e.sales);
        io.Int(e.costs);
        io.Int(e.guests);
    }
}

template <class Io> void VisitEventList(Io& io, CEventList& list) {
    io.Int(list.m_reserved);
    VisitList(io, list.m_events, 40, [&io](EventRecord& e) {
        io.Str(e.name);
        VisitList(io, e.conditions, 1, [&io](CString& c) { io.Str(c); });
        io.Str(e.runCondition);
        io.Str(e.rate);
        io.Int(e.reserved);
        io.Int(e.time);
        io.Int(e.fireTime);
        io.Int(e.period);
        io.Int(e.daysLeft);
        io.Double(e.randomFactor);
        io.Str(e.image);
        io.Str(e.message);
        io.Str(e.button1);
        io.Str(e.button2);
        io.Str(e.sound);
        io.Str(e.script);
        io.Int(e.delay);
    });
}

// Each visitor is paired here with the type of its second parameter. The templates are defined in
// this source file, so other source files cannot instantiate them for themselves.
KORVEL_SAVED_BLOCK(VisitItemRecord, ItemRecord)
KORVEL_SAVED_BLOCK(VisitStaffProfile, StaffRecord)
KORVEL_SAVED_BLOCK(VisitDishRecord, DishRecord)
KORVEL_SAVED_BLOCK(VisitUniform, UniformRecord)
KORVEL_SAVED_BLOCK(VisitNameCountList, CNameCountList)
KORVEL_SAVED_BLOCK(VisitRotaEntry, RotaEntry)
KORVEL_SAVED_BLOCK(VisitMonthHistory, MonthHistory)
KORVEL_SAVED_BLOCK(VisitEventList, CEventList)
