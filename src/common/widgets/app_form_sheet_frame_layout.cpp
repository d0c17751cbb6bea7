/*
 * Decides whether the bottom safe area is kept clear by the frame's own inset or added to the
 * scrolling body.
 */
#include "common/widgets/app_form_sheet_frame_layout.h"

namespace quorvalin {

AppFormSheetFrameLayout AppFormSheetFrameLayout::of(bool isSideSheet, bool reserveBottomSafeArea, double bottomSafeArea,
                                                    double keyboardInset)
{
    AppFormSheetFrameLayout layout;
    if (isSideSheet || reserveBottomSafeArea) {
        // With a safe area of 34, bottom is 50, or 16 once a keyboard is up.
        const bool keepsSafeArea = !isSideSheet && reserveBottomSafeArea && keyboardInset <= 0;
        layout.bottom = kPadding + (keepsSafeArea ? bottomSafeArea : 0);
        layout.scrollBottomInset = kScrollBottomInset;
    } else {
        layout.bottom = 0;
        layout.scrollBottomInset = bottomSafeArea + kScrollBottomInset;
    }
    return layout;
}

} // namespace quorvalin
