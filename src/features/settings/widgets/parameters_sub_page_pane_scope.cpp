#include "features/settings/widgets/parameters_sub_page_pane_scope.h"

#include "common/utils/app_scope_lookup.h"

namespace quorvalin {

bool ParametersSubPagePaneScope::contains(const QQuickItem *item)
{
    return AppScopeLookup::enclosing<ParametersSubPagePaneScope>(item) != nullptr;
}

} // namespace quorvalin
