#include "features/settings/constants/settings_ui_layout_constants.h"

#include "common/constants/app_ui_layout_constants.h"

namespace quorvalin {

EdgeInsets SettingsUiLayoutConstants::listScrollPaddingOf(const EdgeInsets &safeArea)
{
    return AppUiLayoutConstants::scrollPaddingWithTopInset(safeArea, EdgeInsets(8, 20, 8, 0));
}

} // namespace quorvalin
