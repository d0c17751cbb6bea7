#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Marks the frame around every pane of a Mosaro pane row. Code below it asks `contains` to know
// that it is shown as a pane (its chrome then hides pane by pane). The pane's content reads the
// window padding it keeps: a pane keeps a side's padding only where it touches the window edge.
class MosaroCompositionPaneScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double paneLeftPadding READ paneLeftPadding WRITE setPaneLeftPadding NOTIFY panePaddingChanged)
    Q_PROPERTY(double paneRightPadding READ paneRightPadding WRITE setPaneRightPadding NOTIFY panePaddingChanged)

public:
    explicit MosaroCompositionPaneScope(QQuickItem *parent = nullptr) : QQuickItem(parent) {}

    static bool contains(const QQuickItem *item);
    // The nearest scope at or above item, or null.
    static MosaroCompositionPaneScope *enclosing(QQuickItem *item);

    double paneLeftPadding() const { return m_leftPadding; }
    void setPaneLeftPadding(double padding);
    double paneRightPadding() const { return m_rightPadding; }
    void setPaneRightPadding(double padding);

Q_SIGNALS:
    void panePaddingChanged();

private:
    double m_leftPadding = 0;
    double m_rightPadding = 0;
};

} // namespace quorvalin
