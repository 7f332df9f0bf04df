// Coloured program text and the error mark in the line editor grid, seen
// in the pixels the grid paints after real key presses.
#include <QApplication>
#include <QImage>
#include <QTest>

#include "editor/program_editor.h"
#include "ui/editing/editor_page_area.h"
#include "ui/editing/text_palette.h"
#include "ui/editing/turtle_grid.h"

namespace velkor::ui {
namespace {

struct GridWindow {
    GridWindow() {
        window.resize(620, 600);
        area = new EditorPageArea(editor, &window, &window);
        area->ResizeArea(613, 494);
        window.show();
        window.activateWindow();
        const bool active = QTest::qWaitForWindowActive(&window);
        Q_UNUSED(active);
        grid()->setFocus();
    }
    TurtleGrid* grid() const { return area->Grid(); }
    void Load(const std::string& text) {
        editor.TextToEditorLines(text, 0);
        editor.ResetHistory();
        // The caret on the last line, so the rows looked at are drawn as
        // rows, not as the line being edited.
        editor.lines().MoveCaret(editor.lines().LineCount(), 0);
    }
    QImage Picture() const { return grid()->viewport()->grab().toImage(); }
    // The pixels of characters first to end - 1 of a line.
    QRect CharRect(int line, int first, int end) const {
        const QFontMetrics metrics(grid()->font());
        const QRect cell = grid()->TextCellRect(line);
        const int left = cell.left() + 3;
        return {left + metrics.horizontalAdvance(QString(first, 'x')), cell.top() + 1,
                metrics.horizontalAdvance(QString(end - first, 'x')), cell.height() - 2};
    }

    ProgramEditor editor;
    QWidget window;
    EditorPageArea* area = nullptr;
};

// The inked pixel farthest from white: the glyph's own colour.
QColor Ink(const QImage& image, const QRect& rect) {
    QColor darkest(Qt::white);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < darkest.red() + darkest.green() + darkest.blue()) darkest = c;
        }
    return darkest;
}

bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 50 && std::abs(a.green() - b.green()) <= 50 &&
           std::abs(a.blue() - b.blue()) <= 50;
}

}  // namespace

class GridColourTest : public QObject {
    Q_OBJECT
private slots:
    void init() { w = std::make_unique<GridWindow>(); }
    void cleanup() { w.reset(); }

    void eachClassHasItsColour() {
        //        0         1         2         3         4
        //        012345678901234567890123456789012345678901234
        w->Load("void pen() { colour(red); forward(25); }  // go\r"
                "x = 3.5; forward(9);\r"
                "/* a\r"
                "forward(9); */ left(9);\r"
                "\r");
        const QImage picture = w->Picture();
        const struct {
            int line, first, end;
            TextClass textClass;
        } cases[] = {
            {1, 0, 4, TextClass::Keyword}, {1, 5, 8, TextClass::Method},  {1, 13, 19, TextClass::Command},
            {1, 20, 23, TextClass::Colour}, {1, 34, 36, TextClass::Number}, {1, 43, 47, TextClass::Comment},
            {1, 11, 12, TextClass::Plain},
            // A lexical error: plain from it to the end of the row.
            {2, 9, 16, TextClass::Plain},   {2, 17, 18, TextClass::Plain},
            // A block comment over two rows, then text after it.
            {3, 0, 4, TextClass::Comment},  {4, 0, 11, TextClass::Comment}, {4, 15, 19, TextClass::Command},
        };
        for (const auto& c : cases) {
            const QColor ink = Ink(picture, w->CharRect(c.line, c.first, c.end));
            QVERIFY2(Near(ink, TextClassColour(c.textClass)),
                     qPrintable(QString("line %1 at %2: ink %3").arg(c.line).arg(c.first).arg(ink.name())));
        }
    }

    void typingAnOpeningCommentRecoloursTheRowsBelow() {
        w->Load("forward(9);\rleft(9);\r");
        w->editor.lines().MoveCaret(1, 0);
        QTest::keyClicks(w->grid(), "/*");
        const QImage picture = w->Picture();
        QVERIFY(Near(Ink(picture, w->CharRect(2, 0, 4)), TextClassColour(TextClass::Comment)));
    }

    void anErrorMarkTintsTheLineUntilAnEdit() {
        w->Load("forward(9);\rleft(9 9);\r\r");
        w->grid()->MarkError({2, 7, 8});
        QImage picture = w->Picture();
        const QRect cell = w->grid()->TextCellRect(2);
        QCOMPARE(picture.pixelColor(cell.left() + 200, cell.top() + 1), ErrorLineTint());
        // The wave runs below the marked lexeme only.
        const auto waveUnder = [&](int first) {
            const QRect under = w->CharRect(2, first, first + 1);
            return Near(Ink(picture, QRect(under.left(), cell.bottom() - 4, under.width(), 4)), ErrorUnderline());
        };
        QVERIFY(waveUnder(7));
        QVERIFY(!waveUnder(5));
        QTest::keyClick(w->grid(), Qt::Key_X);
        QCOMPARE(w->grid()->CurrentErrorMark().line, 0);
        picture = w->Picture();
        QCOMPARE(picture.pixelColor(cell.left() + 200, cell.top() + 1), QColor(Qt::white));
    }

private:
    std::unique_ptr<GridWindow> w;
};

}  // namespace velkor::ui

QTEST_MAIN(velkor::ui::GridColourTest)
#include "grid_colour_test.moc"
