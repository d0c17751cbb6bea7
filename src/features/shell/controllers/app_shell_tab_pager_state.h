#pragma once

#include "platform/clock/clock.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

namespace quorvalin {

// The logic of the shell's tab pager: which pages are mounted, which page shows, which slides
// out, and the warm-up that mounts the other pages one by one while the application is idle
// (700 ms after start, then one page per idle slot, a frame and 120 ms apart). Slides last
// 280 ms on Clock; the QML pager animates them and shows what this state says.
//
// From QML the state starts when its component completes; C++ calls start().
class AppShellTabPagerState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(int pageCount READ pageCount WRITE setPageCount NOTIFY pageCountChanged)
    Q_PROPERTY(bool vertical READ vertical WRITE setVertical NOTIFY verticalChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stackChanged)
    Q_PROPERTY(int previousIndex READ previousIndex NOTIFY stackChanged)
    Q_PROPERTY(bool forward READ forward NOTIFY stackChanged)
    Q_PROPERTY(QList<int> mountedIndices READ mountedIndices NOTIFY stackChanged)
    Q_PROPERTY(QPointF incomingFrom READ incomingFrom NOTIFY stackChanged)
    Q_PROPERTY(QPointF outgoingTo READ outgoingTo NOTIFY stackChanged)

public:
    static constexpr std::chrono::milliseconds kSlideDuration{280};
    static constexpr std::chrono::milliseconds kWarmUpDelay{700};
    static constexpr std::chrono::milliseconds kWarmUpInterval{120};

    // The waits of the warm-up; empty members wait for the end of the next frame (yieldToUi).
    struct Frames {
        std::function<QCoro::Task<void>()> afterFrame;
        std::function<QCoro::Task<void>()> idle;
        std::function<QCoro::Task<void>()> endOfFrame;
    };

    explicit AppShellTabPagerState(QObject *parent = nullptr);
    ~AppShellTabPagerState() override;

    void setFrames(Frames frames) { m_frames = std::move(frames); }

    // Shows the selected page and schedules the warm-up.
    void start(int selectedIndex, int pageCount);
    // A new selection and page list, as the shell rebuilds the pager.
    Q_INVOKABLE void update(int selectedIndex, int pageCount);

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    int pageCount() const { return m_pageCount; }
    void setPageCount(int count);
    bool vertical() const { return m_vertical; }
    void setVertical(bool vertical);

    int currentIndex() const { return m_currentIndex; }
    // -1 when no page slides out.
    int previousIndex() const { return m_previousIndex; }
    bool forward() const { return m_forward; }
    bool isSliding() const { return m_previousIndex >= 0; }
    QList<int> mountedIndices() const;
    Q_INVOKABLE bool isMounted(int index) const { return m_mounted.contains(index); }
    // Current or sliding out: takes part in semantics; only the current page takes input.
    Q_INVOKABLE bool isActive(int index) const { return index == m_currentIndex || index == m_previousIndex; }
    // Stacking order: the other mounted pages by index, then the page sliding out, then the
    // current one on top.
    Q_INVOKABLE int stackOrder(int index) const;
    // Where the incoming page starts and the outgoing page ends, in fractions of the pager.
    QPointF incomingFrom() const;
    QPointF outgoingTo() const;
    bool isWarmUpScheduled() const { return m_prewarmScheduled; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void selectedIndexChanged();
    void pageCountChanged();
    void verticalChanged();
    void stackChanged();
    // A slide begins; the QML pager animates it over kSlideDuration.
    void slideStarted();

private:
    void apply();
    void mount(int index);
    void finishSlide();
    void schedulePrewarm();
    std::optional<int> nextUnmountedIndex();
    bool allMounted() const;
    static QCoro::Task<void> warmUp(QPointer<AppShellTabPagerState> self, Frames frames, std::stop_token stop);

    Frames m_frames;
    bool m_started = false;
    int m_selectedIndex = 0;
    int m_pageCount = 0;
    bool m_vertical = false;
    QSet<int> m_mounted;
    int m_currentIndex = 0;
    int m_previousIndex = -1;
    bool m_forward = true;
    int m_prewarmCursor = 0;
    bool m_prewarmScheduled = false;
    TimerHandle m_slide;
    // Ends the warm-up's waits when this state goes away.
    std::stop_source m_warmUpStop;
};

} // namespace quorvalin
