/*
 * Takes a task from the shared haptics on each call and hands it to DetachedTask, so QML gets no
 * result and nothing to await.
 */
#include "common/haptics/app_haptics_bridge.h"

#include "common/haptics/app_haptics.h"
#include "core/utils/detached_task.h"

namespace quorvalin {

void AppHapticsBridge::selection()
{
    DetachedTask::start(AppHaptics::instance().selection());
}

void AppHapticsBridge::selectionDebounced()
{
    DetachedTask::start(AppHaptics::instance().selectionDebounced());
}

void AppHapticsBridge::success()
{
    DetachedTask::start(AppHaptics::instance().success());
}

void AppHapticsBridge::warning()
{
    DetachedTask::start(AppHaptics::instance().warning());
}

} // namespace quorvalin
