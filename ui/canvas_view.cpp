/*
 * Paints the canvas either from a bitmap it does not own or from a vector picture replayed into a
 * cached image scaled to the widget's size. UpdateCache replays only the shapes added since the
 * last paint. A new size, a new picture generation or a smaller shape count instead forces a blank
 * restart.
 */
#include "ui/canvas_view.h"

#include <QPainter>
#include <algorithm>

#include "raster/scaled_surface.h"
#include "raster/vector_picture.h"

namespace velkor::ui {

CanvasView::CanvasView(QWidget* parent) : QWidget(parent) {
    setObjectName("Image1");
    setFixedSize(kDesignSide, kDesignSide);
    // Every paint branch covers the whole rect, so Qt does not need to erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasView::SetImage(const QImage* image) {
    image_ = image;
    update();
}

void CanvasView::SetSide(int side) {
    side = std::max(side, kDesignSide);
    if (side == width() && side == height()) return;
    setFixedSize(side, side);
    cache_ = QImage();
    update();
}

// A growing drawing only adds shapes: those are painted onto the cache;
// a blanked canvas (or a new size) paints it afresh.
void CanvasView::UpdateCache() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    const bool fresh = cache_.size() != pixels || picture_->generation() != cachedGeneration_ ||
                       picture_->shapes().size() < cachedShapes_;
    if (fresh) {
        cache_ = QImage(pixels, QImage::Format_RGB32);
        cache_.fill(Qt::white);
        cachedShapes_ = 0;
        cachedGeneration_ = picture_->generation();
    }
    QPainter painter(&cache_);
    // The scale is the cache width over 460, so a 920-pixel cache draws at factor 2.
    ScaledSurface surface(painter, static_cast<double>(pixels.width()) / kDesignSide);
    picture_->Replay(surface, cachedShapes_);
    cachedShapes_ = picture_->shapes().size();
    // With the ratio set, drawImage at (0,0) covers the widget in logical pixels.
    cache_.setDevicePixelRatio(ratio);
}

void CanvasView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const bool designSize = width() == kDesignSide && devicePixelRatioF() == 1.0;
    // Past the picture's capacity only the bitmap holds the whole drawing.
    const bool shapesComplete = picture_ != nullptr && picture_->complete();
    // The bitmap is used only at 460 pixels with ratio 1; at any other size, or when no bitmap is
    // set, a complete picture's shapes are painted instead.
    if (shapesComplete && (!designSize || image_ == nullptr)) {
        UpdateCache();
        painter.drawImage(0, 0, cache_);
    } else if (image_ != nullptr) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(rect(), *image_);
    } else {
        painter.fillRect(rect(), Qt::white);
    }
}

}  // namespace velkor::ui
