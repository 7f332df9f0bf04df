#pragma once
// Image1: shows the machine's canvas image (460 by 460) on the Canvas page.
// The image belongs to the drawing surface; the view only paints it, and
// repaints when the window asks it to at a yield.
#include <QWidget>

class QImage;

namespace velkor::ui {

class CanvasView : public QWidget {
public:
    explicit CanvasView(QWidget* parent = nullptr);

    void SetImage(const QImage* image);
    const QImage* Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* image_ = nullptr;
};

}  // namespace velkor::ui
