#pragma once

#include "features/calculator/widgets/tank_3d_painter.h"
#include "platform/clock/clock.h"

#include <QImage>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvalin {

// The isometric drawing of a tank on screen, filling the item. Every change of the tank, of the
// size beyond half a logical pixel, of the margin or of the dark mode starts a new generation and
// a raster at the logical size on a worker; 180 ms after the last change (on Clock) it is drawn
// again at the window's device pixel ratio (at most 3). One raster runs per view at a time, the
// latest request waits behind it and replaces any older waiting one; a result of an older
// generation is dropped. The dark flag comes from ConfiguratorShareThemeScope, so the share image
// stays light.
class Tank3DVisualizer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal widthModules READ widthModules WRITE setWidthModules NOTIFY widthModulesChanged)
    Q_PROPERTY(qreal lengthModules READ lengthModules WRITE setLengthModules NOTIFY lengthModulesChanged)
    Q_PROPERTY(qreal heightModules READ heightModules WRITE setHeightModules NOTIFY heightModulesChanged)
    Q_PROPERTY(qreal marginPercent READ marginPercent WRITE setMarginPercent NOTIFY marginPercentChanged)
    // True while the shown image is a raster of the current generation at the window's current
    // device pixel ratio (capped at 3): what a capture of the view waits for.
    Q_PROPERTY(bool imageCurrent READ imageCurrent NOTIFY imageCurrentChanged)

public:
    static constexpr double kMaxPixelRatio = 3.0;
    static constexpr std::chrono::milliseconds kBakeDelay{180};
    // Size changes up to this many logical pixels keep the drawing.
    static constexpr double kSizeTolerance = 0.5;
    // Letters on screen, in logical pixels.
    static constexpr double kLabelFontSize = 12.0;

    explicit Tank3DVisualizer(QQuickItem *parent = nullptr);
    ~Tank3DVisualizer() override;

    qreal widthModules() const { return m_widthModules; }
    void setWidthModules(qreal modules);
    qreal lengthModules() const { return m_lengthModules; }
    void setLengthModules(qreal modules);
    qreal heightModules() const { return m_heightModules; }
    void setHeightModules(qreal modules);
    qreal marginPercent() const { return m_marginPercent; }
    void setMarginPercent(qreal margin);
    bool imageCurrent() const { return m_imageCurrent; }

    // What is shown and how it came about; for tests and captures.
    quint64 generation() const { return m_generation; }
    const QImage &image() const { return m_image; }
    double imageRatio() const { return m_imageRatio; }
    quint64 imageGeneration() const { return m_imageGeneration; }
    bool rasterRunning() const { return m_rasterRunning; }
    bool bakePending() const { return m_bakeTimer.isActive(); }
    // The device pixel ratio to use instead of the window's (0: the window's), before the cap.
    void setDevicePixelRatioOverride(double ratio);
    // The ratio a bake would use now: the window's (or the override), at most 3.
    double targetPixelRatio() const;

Q_SIGNALS:
    void widthModulesChanged();
    void lengthModulesChanged();
    void heightModulesChanged();
    void marginPercentChanged();
    void imageCurrentChanged();
    void imageChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    struct Recording {
        QSizeF size;
        double widthModules = 0.0;
        double lengthModules = 0.0;
        double heightModules = 0.0;
        double marginPercent = 0.0;
        bool isDark = false;
    };
    struct RasterRequest {
        quint64 generation = 0;
        Tank3DPainter::Inputs inputs;
        QSizeF logicalSize;
        double ratio = 1.0;
    };

    void sync();
    void clearDrawing();
    void bake();
    void requestRaster(const RasterRequest &request);
    QCoro::Task<void> rasterise(RasterRequest request);
    void showImage(const QImage &image, quint64 generation, double ratio);
    void refreshImageCurrent();
    RasterRequest requestFor(double ratio) const;

    qreal m_widthModules = 0.0;
    qreal m_lengthModules = 0.0;
    qreal m_heightModules = 0.0;
    qreal m_marginPercent = 0.05;

    std::optional<Recording> m_recording;
    quint64 m_generation = 0;
    QImage m_image;
    quint64 m_imageGeneration = 0;
    double m_imageRatio = 0.0;
    bool m_imageDirty = false;
    bool m_imageCurrent = false;
    TimerHandle m_bakeTimer;
    bool m_rasterRunning = false;
    std::optional<RasterRequest> m_waitingRaster;
    // The last raster asked for, so a bake at the ratio just drawn is not asked for again.
    quint64 m_lastRequestedGeneration = 0;
    double m_lastRequestedRatio = 0.0;
    double m_ratioOverride = 0.0;
};

} // namespace quorvalin
