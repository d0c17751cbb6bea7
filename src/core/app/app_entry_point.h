#pragma once

#include <memory>

class QQmlComponent;
class QQmlEngine;
class QQuickView;

namespace quorvalin {

// The application library's entry point, in two steps. prepareApplicationEngine() sets the
// engine up for the application's QML and starts loading the root view's types on the engine's
// loader thread, so that they load while the host makes its window (which loads the graphics
// driver); the component it returns holds them until the root view is shown. runApplication()
// then shows the root view in the host's window, a view built on that engine.
std::unique_ptr<QQmlComponent> prepareApplicationEngine(QQmlEngine &engine);
void runApplication(QQuickView &view);

} // namespace quorvalin
