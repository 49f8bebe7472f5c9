/*
 * Copies the report window with its texts, through its base class.
 */
#include "sim/DayReportDialog.h"

std::unique_ptr<CTimedDialog> CDayReportDialog::Clone() const {
    return std::make_unique<CDayReportDialog>(*this);
}
