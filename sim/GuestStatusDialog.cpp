/*
 * Clones the dialog by its copy constructor; the caller owns the copy.
 */
#include "sim/GuestStatusDialog.h"

std::unique_ptr<CTimedDialog> CGuestStatusDialog::Clone() const {
    return std::make_unique<CGuestStatusDialog>(*this);
}
