#include "ui/canvas_view.h"

#include <QImage>
#include <QPainter>

namespace velkor::ui {

CanvasView::CanvasView(QWidget* parent) : QWidget(parent) {
    setObjectName("Image1");
    setFixedSize(460, 460);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasView::SetImage(const QImage* image) {
    image_ = image;
    update();
}

void CanvasView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (image_ != nullptr)
        painter.drawImage(0, 0, *image_);
    else
        painter.fillRect(rect(), Qt::white);
}

}  // namespace velkor::ui
