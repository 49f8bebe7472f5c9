#pragma once
// The floor object for a placed item's kind word: "table", "interior",
// "toilet", "kitchen" or "register". The layout editor and the saved game
// make their items through this.
#include "fw/CString.h"
#include "sim/FloorItem.h"

#include <memory>

// Null for a word that names no kind of floor object.
std::unique_ptr<CFloorItem> MakeFloorItem(const CString& kind);
