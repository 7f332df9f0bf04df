#pragma once
// Image1: shows the machine's canvas on the Canvas page. At its design size
// (460 by 460) it shows the canvas image itself, pixel for pixel; larger (a
// canvas that fills the window) it paints the drawing's shapes at the shown
// size, so that the picture stays sharp. Both belong to the drawing surface;
// the view only paints them, and repaints when the window asks it to at a
// yield.
#include <QImage>
#include <QWidget>
#include <cstdint>

namespace velkor {
class VectorPicture;
}

namespace velkor::ui {

class CanvasView : public QWidget {
public:
    static constexpr int kDesignSide = 460;

    explicit CanvasView(QWidget* parent = nullptr);

    void SetImage(const QImage* image);
    const QImage* Image() const { return image_; }
    void SetPicture(const VectorPicture* picture) { picture_ = picture; }
    // The side of the square shown (at least the design size).
    void SetSide(int side);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The shapes drawn into cache_, brought up to date with the picture.
    void UpdateCache();

    const QImage* image_ = nullptr;
    const VectorPicture* picture_ = nullptr;
    QImage cache_;
    std::size_t cachedShapes_ = 0;
    std::uint64_t cachedGeneration_ = 0;
};

}  // namespace velkor::ui
