// Scrolls every list of one QML page by a few pixels each frame and reports how long the frames
// took. Run under a virtual X display with Qt Quick's hardware renderer (scripts/frame-timing).
//   quorvalin_frame_timing PAGE.qml WIDTH HEIGHT [FRAMES]
// "work" is the time from the start of a frame (animations advanced) to its swap: what one frame
// costs. "interval" is the time between two swaps, which the display's refresh may stretch.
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
    QGuiApplication application(argc, argv);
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
    int frame = 0;
    QObject::connect(&view, &QQuickWindow::afterAnimating, &view, [&] { frameStart = clock.nsecsElapsed(); });
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (frame >= kWarmUpFrames && frameStart >= 0 && lastSwap >= 0) {
            times.workMs.push_back(double(now - frameStart) / 1e6);
            times.intervalMs.push_back(double(now - lastSwap) / 1e6);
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
    return 0;
}

// The assembly plan page's fixtures.
#include "support/moc_assembly_plan_page_test_driver.cpp"
