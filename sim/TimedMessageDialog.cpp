/*
 * Copies text and icon into a notice with no close requested.
 */
#include "sim/TimedMessageDialog.h"

std::unique_ptr<CTimedDialog> CTimedMessageDialog::Clone() const {
    return std::make_unique<CTimedMessageDialog>(*this);
}
