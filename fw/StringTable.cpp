/*
 * Looks up texts by id in a hash map that the first lookup builds from the compiled-in array;
 * later calls only read it.
 */
#include "fw/StringTable.h"

#include <mutex>
#include <unordered_map>

namespace {

const std::unordered_map<unsigned, CString>& Table() {
    static const std::unordered_map<unsigned, CString> table = [] {
        std::unordered_map<unsigned, CString> t;
        // emplace keeps the first entry when an id appears twice.
        for (unsigned i = 0; i < g_stringTableSize; ++i)
            t.emplace(g_stringTable[i].id, CString::FromUtf8(g_stringTable[i].utf8));
        return t;
    }();
    return table;
}

} // namespace

CString LoadStringId(unsigned id) {
    auto it = Table().find(id);
    return it == Table().end() ? CString() : it->second;
}

bool HasStringId(unsigned id) { return Table().count(id) != 0; }
