#pragma once
// The furniture the layout tests buy from the catalogue: a two-seat table, a
// plant and the three fixtures, as item files in a temporary folder, and
// the records the floor plan would hand over for them. The pictures are the
// sheets the restaurant world writes, found along its image folders.
#include "sim/GameRecords.h"
#include "tests/data/TempFolder.h"

#include <string>
#include <vector>

class CLayoutItemFiles {
public:
    CLayoutItemFiles() {
        Write("table.itm", {"[image]", "table.dar", "*c 0 0 1 1 2", "*c 0 2 1 1 4", "[end]"});
        Write("plant.itm", {"[image]", "fixture.dar", "[end]", "[setting]", "*grade 10", "*comf 5", "[end]"});
        for (const char* fixture : {"toilet.itm", "kitchen.itm", "register.itm"})
            Write(fixture,
                  {"[image]", "*position left 1", "fixture.dar", "[end]", "[setting]", "*grade 50", "[end]"});
    }

    CString Path(const std::string& file) const { return m_tmp.Game("items") + "\\" + file.c_str(); }

    // A record as the floor plan hands it over: kind, unique name, file,
    // cells and price.
    ItemRecord Record(const char* kind, const char* name, const std::string& file, const CellRect& cells,
                      int price) const {
        ItemRecord record;
        record.kind = kind;
        record.name = name;
        record.file = Path(file);
        record.cells = cells;
        record.price = price;
        return record;
    }

private:
    void Write(const std::string& file, const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        m_tmp.Write("items/" + file, text);
    }

    CTempFolder m_tmp;
};
