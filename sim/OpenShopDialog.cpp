/*
 * Clones the opening report by its copy constructor, with all its texts.
 */
#include "sim/OpenShopDialog.h"

std::unique_ptr<CTimedDialog> COpenShopDialog::Clone() const {
    return std::make_unique<COpenShopDialog>(*this);
}
