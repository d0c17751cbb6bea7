#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The window edge a glass bar is attached to. QML reads AppGlassEdge.Top and so on.
namespace AppGlassEdge {
Q_NAMESPACE
QML_ELEMENT

enum Edge { Top = 0, Bottom = 1, Leading = 2 };
Q_ENUM_NS(Edge)

} // namespace AppGlassEdge

// How content stays clear of a top bar. MediaQuery: the content lies under the bar and gets the
// bar's extent as its top padding, so that it scrolls under the bar. Layout: the content is laid
// out below the bar and gets no top padding.
namespace AppGlassInsetMode {
Q_NAMESPACE
QML_ELEMENT

enum Mode { MediaQuery = 0, Layout = 1 };
Q_ENUM_NS(Mode)

} // namespace AppGlassInsetMode

} // namespace quorvalin
