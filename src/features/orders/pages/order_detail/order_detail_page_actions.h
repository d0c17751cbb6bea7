#pragma once

#include <QCoroTask>

#include <functional>

namespace quorvalin {

// The busy protocol of the order detail's own actions: an action whose flag is set does
// nothing; otherwise the flag is set while its step runs and cleared on every way out while the
// page is still shown. A failure of the step goes on to the caller after the flag is cleared.
namespace OrderDetailPageActions {

struct BusyFlag {
    std::function<bool()> isSet;
    std::function<void(bool)> set;
    std::function<bool()> isMounted;
};

QCoro::Task<void> runUnderFlag(BusyFlag flag, std::function<QCoro::Task<void>()> step);

} // namespace OrderDetailPageActions

} // namespace quorvalin
