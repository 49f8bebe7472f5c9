#pragma once
// The program's numbered texts. The source of the table is UTF-8 (res/); the
// game sees each text as Big5, converted once on first use.
#include "fw/CString.h"

// The Big5 text of a string id; empty when the id is not in the table.
CString LoadStringId(unsigned id);
// Whether the id is in the table.
bool HasStringId(unsigned id);

// The compiled-in table, as UTF-8 source entries (defined in res/).
struct StringTableEntry {
    unsigned id;
    const char* utf8;
};
extern const StringTableEntry g_stringTable[];
extern const unsigned g_stringTableSize;
