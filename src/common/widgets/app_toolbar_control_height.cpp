#include "common/widgets/app_toolbar_control_height.h"

namespace quorvalin {

namespace {

// The kit's small button size.
constexpr double kSmallKitButtonMinHeight = 36;

} // namespace

double appToolbarControlHeight()
{
    return kSmallKitButtonMinHeight;
}

} // namespace quorvalin
