#pragma once

#include <QColor>
#include <QFutureWatcher>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The faint fixed grain over glass bars: the frost tile repeated from the top-left corner, of
// which only the alpha shows, in the appearance's scaffold colour at opacity 0.12 (dark) or
// 0.14 (light). Draws nothing until the tile exists; takes no input.
class AppFrostNoiseLayer : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDark READ isDark WRITE setIsDark NOTIFY isDarkChanged)
    Q_PROPERTY(bool tileReady READ tileReady NOTIFY tileReadyChanged)

public:
    explicit AppFrostNoiseLayer(QQuickItem *parent = nullptr);

    bool isDark() const { return m_isDark; }
    void setIsDark(bool isDark);
    bool tileReady() const { return !m_tile.isNull(); }

    void paint(QPainter *painter) override;

    // The colour the grain takes: the scaffold token with its alpha replaced.
    static QColor grainColor(bool isDark);
    // The tile with its colour replaced by colour, keeping the tile's alpha (source-in).
    static QImage tintedTile(const QImage &tile, const QColor &color);

Q_SIGNALS:
    void isDarkChanged();
    void tileReadyChanged();

protected:
    // Fills rect with the tinted tile, when there is one.
    void paintGrain(QPainter *painter, const QRectF &rect) const;

private:
    void retint();

    bool m_isDark = false;
    QImage m_tile;
    QImage m_tinted;
    QFutureWatcher<QImage> m_tileWatcher;
};

} // namespace quorvalin
