/*
 * Copies a filled dialog, fields included, into a new object of its own class, handed over through
 * the base pointer.
 */
#include "sim/RankingDialogs.h"

std::unique_ptr<CTimedDialog> CCommunityRankDialog::Clone() const {
    return std::make_unique<CCommunityRankDialog>(*this);
}

std::unique_ptr<CTimedDialog> CAreaRankDialog::Clone() const {
    return std::make_unique<CAreaRankDialog>(*this);
}

std::unique_ptr<CTimedDialog> CMagazineRatingDialog::Clone() const {
    return std::make_unique<CMagazineRatingDialog>(*this);
}
