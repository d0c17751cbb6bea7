#pragma once

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// Keeps what a page handed back through its finished(var) signal.
class NavigatorPageResult : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const QVariant &value() const { return m_value; }

    // Pushes the page as NavigatorPagePush::push does and completes once it has closed: with the
    // value of its first finished(var), or an invalid value when it closed without one.
    static QCoro::Task<QVariant> pushAndWaitForResult(QQuickItem *context, QUrl url, QVariantMap properties = {});

public Q_SLOTS:
    void take(const QVariant &value);

private:
    bool m_taken = false;
    QVariant m_value;
};

} // namespace quorvalin
