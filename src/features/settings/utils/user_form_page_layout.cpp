#include "features/settings/utils/user_form_page_layout.h"

#include <algorithm>

namespace quorvalin {

bool UserFormPageLayout::isWide(double width, bool canEditPermissions)
{
    return canEditPermissions && width > kWideAbove;
}

UserFormPageLayout::Layout UserFormPageLayout::choose(double width, bool canEditPermissions, bool phoneLandscape, bool mosaroChrome)
{
    const bool wide = isWide(width, canEditPermissions);
    if (wide && phoneLandscape)
        return Layout::PhoneLandscape;
    if (mosaroChrome)
        return Layout::MosaroMobile;
    if (wide)
        return Layout::Wide;
    return Layout::Mobile;
}

bool UserFormPageLayout::isCentred(Layout layout, bool mosaroChrome)
{
    return !mosaroChrome && (layout == Layout::Wide || layout == Layout::PhoneLandscape);
}

double UserFormPageLayout::contentWidth(double available, Layout layout, bool mosaroChrome)
{
    const double width = std::max(0.0, available);
    return isCentred(layout, mosaroChrome) ? std::min(width, kMaxWideContentWidth) : width;
}

bool UserFormPageLayout::usesSingleColumnBody(Layout layout, bool mosaroChrome)
{
    return !mosaroChrome && !isCentred(layout, mosaroChrome);
}

} // namespace quorvalin
