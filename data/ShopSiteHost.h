#pragma once
// What the shop site asks of the game it serves. The site lives in the data
// layer and never sees the game itself; the game implements this and the view
// hands it to the site when it first sets up.
class CShopSiteHost {
public:
    virtual ~CShopSiteHost() = default;
    // A new layout means new premises: the shop-condition figures that belong
    // to the old premises (dirt, cleanliness, rival and ranking figures,
    // kitchen load) start again.
    virtual void ResetShopConditionFigures() = 0;
};
