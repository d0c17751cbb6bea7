/*
 * Shakes its content sideways by following an offset curve over clock time. Starting a shake sets
 * up a repeating timer whose steps move a transform; the last step stops the timer, emits the
 * signals and resumes the coroutines waiting in shakeToEnd. The item also takes its implicit size
 * from its first child.
 */
#include "common/widgets/app_shake.h"

#include "common/haptics/app_haptics.h"
#include "common/widgets/app_shake_offsets.h"
#include "core/utils/detached_task.h"

#include <QMatrix4x4>
#include <QQuickTransform>

#include <utility>

namespace quorvalin {

// Lets a coroutine wait for the end of the shake. It suspends only while one is running, and its
// handle then stays in m_waiters until releaseWaiters resumes it.
struct AppShake::EndOfShake {
    AppShake *shake;

    bool await_ready() const noexcept { return !shake->m_running; }
    void await_suspend(std::coroutine_handle<> waiter) { shake->m_waiters.push_back(waiter); }
    void await_resume() const noexcept {}
};

// Translates the shake area by its offset; at exactly 0 it leaves the matrix alone.
class AppShakeTranslate : public QQuickTransform {
public:
    explicit AppShakeTranslate(QObject *parent) : QQuickTransform(parent) {}

    void setOffset(double offset)
    {
        m_offset = offset;
        update();
    }

    void applyTo(QMatrix4x4 *matrix) const override
    {
        if (m_offset != 0)
            matrix->translate(float(m_offset), 0);
    }

private:
    double m_offset = 0;
};

AppShake::AppShake(QQuickItem *parent)
    : QQuickItem(parent), m_haptics(&AppHaptics::instance()), m_translate(new AppShakeTranslate(this))
{
    m_translate->appendToItem(this);
}

AppShake::~AppShake()
{
    m_frames.cancel();
    // Destruction in mid-shake still counts as an end: finished goes out and waiting coroutines
    // are resumed instead of staying suspended for good.
    if (m_running)
        Q_EMIT finished();
    releaseWaiters();
}

void AppShake::shake()
{
    DetachedTask::start(m_haptics->errorBurst());
    m_startedAtMicros = Clock::instance().nowMicrosecondsSinceEpoch();
    // A call during a shake restarts it from time 0 without repeating runningChanged, and earlier
    // waiters stay until the restarted shake ends.
    if (!m_running) {
        m_running = true;
        Q_EMIT runningChanged();
    }
    setOffset(0);
    m_frames = Clock::instance().repeating(kFrameInterval, [this] { step(); });
}

QCoro::Task<void> AppShake::shakeToEnd()
{
    shake();
    EndOfShake ended{this};
    co_await ended;
}

void AppShake::releaseWaiters()
{
    // A waiter may start the next shake; it waits in a fresh list.
    for (std::coroutine_handle<> waiter : std::exchange(m_waiters, {}))
        waiter.resume();
}

void AppShake::step()
{
    // Measured from the clock rather than by counting steps, so late frames skip ahead and do not
    // lengthen the shake.
    const double elapsedMs = double(Clock::instance().nowMicrosecondsSinceEpoch() - m_startedAtMicros) / 1000.0;
    setOffset(AppShakeOffsets::offsetAt(elapsedMs));
    if (elapsedMs < AppShakeOffsets::kDurationMs)
        return;
    m_frames.cancel();
    // Cleared before the signals, so their slots read running as false.
    m_running = false;
    Q_EMIT runningChanged();
    Q_EMIT finished();
    releaseWaiters();
}

void AppShake::setOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    m_translate->setOffset(offset);
    Q_EMIT offsetChanged();
}

void AppShake::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Adding or removing a child may change which one is first.
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        followImplicitSize();
}

void AppShake::followImplicitSize()
{
    // Drops the former first child, which would otherwise go on setting the size. With no children
    // left, the last implicit size remains.
    disconnect(m_widthFollow);
    disconnect(m_heightFollow);
    const QList<QQuickItem *> children = childItems();
    if (children.isEmpty())
        return;
    QQuickItem *child = children.first();
    const auto follow = [this, child] {
        setImplicitSize(child->implicitWidth(), child->implicitHeight());
    };
    m_widthFollow = connect(child, &QQuickItem::implicitWidthChanged, this, follow);
    m_heightFollow = connect(child, &QQuickItem::implicitHeightChanged, this, follow);
    // The signals report later changes only, so the current size is copied once here.
    follow();
}

} // namespace quorvalin
