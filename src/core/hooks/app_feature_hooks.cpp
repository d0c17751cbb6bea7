/*
 * Holds the one shared hook table, built on first use.
 */
#include "core/hooks/app_feature_hooks.h"

namespace quorvalin {

AppFeatureHooks &AppFeatureHooks::instance()
{
    static AppFeatureHooks hooks;
    return hooks;
}

} // namespace quorvalin
