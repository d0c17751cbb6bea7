#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/widgets/dimension_counter_actions.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QQuickWindow>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <memory>

using namespace quorvalin;

namespace {

// Lets the window lay out and draw whatever is pending.
void settleConfiguratorPage()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

// UI-thread time of one counter tap on the configurator page: the length counter's plus or minus,
// then the page's bindings, layout and one frame. The goal is
// 16 ms. Arguments: the window's width and height (one column, two columns).
void BM_TankConfiguratorPageCounterTap(benchmark::State &state)
{
    QStandardPaths::setTestModeEnabled(true);
    PreferenceStore::replaceInstance(std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>()));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport Quorvalin\n"
                                     "Window { width: %1; height: %2; visible: true\n"
                                     "    TankConfiguratorPage { anchors.fill: parent } }")
                          .arg(state.range(0))
                          .arg(state.range(1))
                          .toUtf8(),
                      QUrl(QStringLiteral("file:///bench/ConfiguratorPageBench.qml")));
    std::unique_ptr<QObject> window(component.create());
    if (!window) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    auto *quickWindow = qobject_cast<QQuickWindow *>(window.get());
    QDeadlineTimer exposure(5000);
    while (quickWindow && !quickWindow->isExposed() && !exposure.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    settleConfiguratorPage();
    int frames = 0;
    QObject::connect(quickWindow, &QQuickWindow::frameSwapped, quickWindow, [&frames] { ++frames; }, Qt::DirectConnection);
    TankConfiguratorController &controller = tankConfigController();
    controller.setAFull(3);
    settleConfiguratorPage();
    for (auto _ : state) {
        if (controller.aFull() == 3)
            DimensionCounterActions::increment(DimensionCounterActions::Length);
        else
            DimensionCounterActions::decrement(DimensionCounterActions::Length);
        settleConfiguratorPage();
        // The frame now, not at the next vsync tick: polish, sync and draw on this thread.
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(quickWindow, &frame);
    }
    // A run that drew no frames measured the bindings alone.
    state.counters["framesPerTap"] = benchmark::Counter(double(frames) / double(state.iterations()));
    window.reset();
    settleConfiguratorPage();
}
BENCHMARK(BM_TankConfiguratorPageCounterTap)->Args({390, 844})->Args({1280, 800})->Unit(benchmark::kMillisecond);

} // namespace
