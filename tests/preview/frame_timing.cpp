// Scrolls every list of one QML page by a few pixels each frame and reports how long the frames
// took. Run under a virtual X display with Qt Quick's hardware renderer (scripts/frame-timing).
//   quorvalin_frame_timing PAGE.qml WIDTH HEIGHT [FRAMES]
// "work" is the time from the start of a frame (animations advanced) to its swap: what one frame
// costs. "interval" is the time between two swaps, which the display's refresh may stretch.
// "ui" is what the UI thread spent handling events between two swaps (the page's own steps, the
// frame's polish, sync and draw calls) without the swap itself: with Mesa's software rasteriser
// the swap is where the pixels are drawn, on threads of its own, and it takes what the machine's
// other load leaves it.
#include "preview/preview_page.h"
#include "support/assembly_plan_page_test_driver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtQml/qqml.h>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWarmUpFrames = 30;
constexpr double kScrollStep = 6;

struct FrameTimes {
    std::vector<double> workMs;
    std::vector<double> intervalMs;
    std::vector<double> uiMs;
};

// Adds up the time the UI thread spends in top-level event handling.
class TimedApplication : public QGuiApplication {
public:
    using QGuiApplication::QGuiApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth++ > 0) {
            const bool handled = QGuiApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        m_eventStart = m_clock.nsecsElapsed();
        const bool handled = QGuiApplication::notify(receiver, event);
        m_busyNs += m_clock.nsecsElapsed() - m_eventStart;
        --m_depth;
        return handled;
    }

    // The busy time since the last call, the running event's share so far included, less the
    // given time that was not the UI thread's own; the rest of the running event counts next time.
    qint64 takeBusyNs(qint64 excludedNs)
    {
        const qint64 now = m_clock.nsecsElapsed();
        qint64 busy = m_busyNs;
        if (m_depth > 0) {
            busy += now - m_eventStart;
            m_eventStart = now;
        }
        m_busyNs = 0;
        return busy - excludedNs;
    }

private:
    QElapsedTimer m_clock = [] {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }();
    int m_depth = 0;
    qint64 m_eventStart = 0;
    qint64 m_busyNs = 0;
};

double percentileOf(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(fraction * double(values.size() - 1));
    return values[index];
}

void printLine(const char *name, const std::vector<double> &values)
{
    const auto over = std::count_if(values.begin(), values.end(), [](double ms) { return ms > 16.0; });
    std::printf("%-8s median %6.2f ms  p95 %6.2f ms  max %6.2f ms  over 16 ms: %ld of %zu\n", name,
                percentileOf(values, 0.5), percentileOf(values, 0.95), percentileOf(values, 1.0), long(over),
                values.size());
}

// Every vertically scrollable view of the page, so that all panes move at once.
QList<QPointer<QQuickItem>> scrollableViews(QQuickItem *root)
{
    QList<QPointer<QQuickItem>> views;
    for (QQuickItem *item : root->findChildren<QQuickItem *>()) {
        if (item->inherits("QQuickFlickable") && item->property("contentHeight").toDouble() > item->height())
            views.append(item);
    }
    return views;
}

void scrollOneStep(const QList<QPointer<QQuickItem>> &views)
{
    for (QQuickItem *view : views) {
        // Pages may replace their lists while they scroll.
        if (!view)
            continue;
        const double top = view->property("originY").toDouble() - view->property("topMargin").toDouble();
        const double bottom = top + view->property("contentHeight").toDouble() - view->height()
            + view->property("topMargin").toDouble() + view->property("bottomMargin").toDouble();
        double next = view->property("contentY").toDouble() + kScrollStep;
        if (next > bottom)
            next = top;
        view->setProperty("contentY", next);
    }
}

} // namespace

int main(int argc, char **argv)
{
    TimedApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 4 && args.size() != 5) {
        std::fprintf(stderr, "usage: quorvalin_frame_timing PAGE.qml WIDTH HEIGHT [FRAMES]\n");
        return 2;
    }
    const QSize size(args.at(2).toInt(), args.at(3).toInt());
    const int frames = args.size() == 5 ? args.at(4).toInt() : 300;

    // Pages that step through fixture data.
    quorvalin::test::AssemblyPlanPageTestDriver assemblyPlanPage;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "AssemblyPlanPagePreview", &assemblyPlanPage);

    QQuickView view;
    if (!loadPreviewPage(view, args.at(1)))
        return 1;
    view.resize(size);
    view.show();

    const QList<QPointer<QQuickItem>> views = scrollableViews(view.rootObject());
    if (views.isEmpty()) {
        std::fprintf(stderr, "the page has no list that scrolls\n");
        return 1;
    }
    const bool software = view.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    std::printf("page %s at %dx%d, %lld scrolling views, %s renderer\n", qPrintable(args.at(1)), size.width(),
                size.height(), static_cast<long long>(views.size()), software ? "software" : "hardware");

    FrameTimes times;
    QElapsedTimer clock;
    clock.start();
    qint64 frameStart = -1;
    qint64 lastSwap = -1;
    qint64 rendered = -1;
    int frame = 0;
    QObject::connect(&view, &QQuickWindow::afterAnimating, &view, [&] { frameStart = clock.nsecsElapsed(); });
    QObject::connect(&view, &QQuickWindow::afterRendering, &view, [&] { rendered = clock.nsecsElapsed(); });
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 uiNs = application.takeBusyNs(rendered >= 0 ? now - rendered : 0);
        if (frame >= kWarmUpFrames && frameStart >= 0 && lastSwap >= 0) {
            times.workMs.push_back(double(now - frameStart) / 1e6);
            times.intervalMs.push_back(double(now - lastSwap) / 1e6);
            times.uiMs.push_back(double(uiNs) / 1e6);
        }
        lastSwap = now;
        if (++frame >= kWarmUpFrames + frames) {
            application.quit();
            return;
        }
        scrollOneStep(views);
        view.update();
    });
    // Frames are driven by the scrolling itself; this starts the first one.
    QTimer::singleShot(500, &view, [&] { view.update(); });
    application.exec();

    printLine("work", times.workMs);
    printLine("interval", times.intervalMs);
    printLine("ui", times.uiMs);
    return 0;
}

// The assembly plan page's fixtures.
#include "support/moc_assembly_plan_page_test_driver.cpp"
