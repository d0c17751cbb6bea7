#pragma once

#include "features/calculator/share_preview/configurator_share_export_profile.h"
#include "features/calculator/share_preview/share_image_process_params.h"

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QSize>

namespace quorvalin {

// Turns the rendered card stack (PNG) into the framed share JPEG. Pure functions of plain input,
// so that they run on a worker.
namespace SharePreviewPngProcessor {

// Where the rendered content lands on the canvas.
struct ExportFrame {
    QSize targetSize;
    int x = 0;
    int y = 0;

    bool operator==(const ExportFrame &) const = default;
};

// 1080 wide at the content's aspect ratio, or 3513 high when that would be taller; centred
// horizontally (x rounded towards zero) and at the top.
ExportFrame frameForExport(QSize content, const ConfiguratorShareExportProfile &profile);

quint32 packColor(const QColor &color);
QColor toImageColor(quint32 argb);

// Decodes, frames and encodes as JPEG. Throws StateError "Share preview PNG decoding failed."
// for bytes that are not a picture.
QByteArray processSharePreviewPng(const ShareImageProcessParams &params);

// The same on a worker thread; failures arrive as the same StateError.
QCoro::Task<QByteArray> processOnWorker(ShareImageProcessParams params);

} // namespace SharePreviewPngProcessor

} // namespace quorvalin
