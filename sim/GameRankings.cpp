// The magazines' rankings at each period end, and the promotion through the
// restaurant's levels.
#include "sim/Game.h"

void CGame::RankShops() {}

void CGame::CheckPromotion() {}
