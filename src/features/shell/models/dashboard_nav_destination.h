#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// One navigation destination: its two icon-font glyphs (outline when unselected, filled when
// selected) and the translation key of its label.
class DashboardNavDestination {
    Q_GADGET
    QML_VALUE_TYPE(dashboardNavDestination)
    Q_PROPERTY(QString unselectedIcon READ unselectedIcon CONSTANT)
    Q_PROPERTY(QString selectedIcon READ selectedIcon CONSTANT)
    Q_PROPERTY(QString labelKey READ labelKey CONSTANT)

public:
    DashboardNavDestination() = default;
    DashboardNavDestination(char32_t unselectedCodePoint, char32_t selectedCodePoint, QString labelKey)
        : m_unselected(unselectedCodePoint), m_selected(selectedCodePoint), m_labelKey(std::move(labelKey))
    {
    }

    char32_t unselectedCodePoint() const { return m_unselected; }
    char32_t selectedCodePoint() const { return m_selected; }
    // The glyphs lie above U+FFFF: a surrogate pair each.
    QString unselectedIcon() const { return QString::fromUcs4(&m_unselected, 1); }
    QString selectedIcon() const { return QString::fromUcs4(&m_selected, 1); }
    const QString &labelKey() const { return m_labelKey; }

private:
    char32_t m_unselected = 0;
    char32_t m_selected = 0;
    QString m_labelKey;
};

} // namespace quorvalin
