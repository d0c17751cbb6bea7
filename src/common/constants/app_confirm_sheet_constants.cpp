/*
 * Computes sheet padding: with a bottom view padding of 34, a bottom sheet gets 16 + 34 = 50
 * below, a side sheet 16.
 */
#include "common/constants/app_confirm_sheet_constants.h"

namespace quorvalin {

EdgeInsets AppConfirmSheetConstants::sheetPaddingOf(bool isSideSheet, double bottomViewPadding)
{
    const double bottom = isSideSheet ? kSheetPadding : kSheetPadding + bottomViewPadding;
    return EdgeInsets(kSheetPadding, kSheetPadding, kSheetPadding, bottom);
}

} // namespace quorvalin
