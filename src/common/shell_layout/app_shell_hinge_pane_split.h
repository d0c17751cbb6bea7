#pragma once

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Where a row of two panes splits: the leading pane's width and the gap after it (the hinge's
// width, 0 at the screen centre).
class AppShellHingePaneSplit {
    Q_GADGET
    QML_VALUE_TYPE(appShellHingePaneSplit)
    Q_PROPERTY(double leadingWidth READ leadingWidth CONSTANT)
    Q_PROPERTY(double gapWidth READ gapWidth CONSTANT)

public:
    AppShellHingePaneSplit() = default;
    AppShellHingePaneSplit(double leadingWidth, double gapWidth) : m_leadingWidth(leadingWidth), m_gapWidth(gapWidth) {}

    double leadingWidth() const { return m_leadingWidth; }
    double gapWidth() const { return m_gapWidth; }

private:
    double m_leadingWidth = 0;
    double m_gapWidth = 0;
};

} // namespace quorvalin
