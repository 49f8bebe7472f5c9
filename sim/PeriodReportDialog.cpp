/*
 * Clones the settlement report by its copy constructor, dish rows included.
 */
#include "sim/PeriodReportDialog.h"

std::unique_ptr<CTimedDialog> CPeriodReportDialog::Clone() const {
    return std::make_unique<CPeriodReportDialog>(*this);
}
