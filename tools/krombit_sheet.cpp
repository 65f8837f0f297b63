// krombit-sheet OUT.png [DATA_DIR]: every definition's frames on contact
// sheets, with their labels, the collision circles (white), platform and
// foot lines (green), boxes (grey), spots (red), the bounding box of the
// level generator (yellow) and each frame's hot spot. Sheets that would be
// too tall continue in OUT-2.png, OUT-3.png, ...

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/data_reader.h"

namespace {

constexpr const char* kUsage =
    "usage: krombit-sheet OUT.png [DATA_DIR]\n"
    "Draws every definition of DATA_DIR/WATER.KQS (default: the current folder)\n"
    "on contact sheets: frames with their labels, collision circles, lines,\n"
    "boxes, spots, bounding boxes and hot spots. The sheets are several pages:\n"
    "OUT.png, then OUT-2.png, OUT-3.png, ...; the name of each page written is\n"
    "printed.\n";

constexpr int kSheetWidth = 1800;
constexpr int kSheetHeight = 3600;
constexpr int kZoom = 2;

// Hands out space on a page from top to bottom. For each block the caller asks for Room, reads Y
// for the block's top, draws, and then adds the block's height to Y itself; without that last step
// the next block would cover this one. A full page is saved when the next one starts, the last
// page by the destructor.
class Sheets {
public:
    explicit Sheets(QString base) : base_(std::move(base)) { Start(); }
    ~Sheets() { Finish(); }

    // Room for a block of the given height; a new sheet when it does not fit.
    QPainter& Room(int height) {
        // At y 3500 a block of 200 would end at 3700, past 3600, and goes to a new page. The test
        // of y_ keeps a block taller than a whole page from leaving an empty page behind; it is
        // drawn from the top and cut off at the bottom.
        if (y_ + height > kSheetHeight && y_ > 0) {
            Finish();
            Start();
        }
        // The reference holds only until the next call, which may delete this painter and make
        // another.
        return *painter_;
    }
    int& Y() { return y_; }

private:
    void Start() {
        image_ = QImage(kSheetWidth, kSheetHeight, QImage::Format_ARGB32);
        image_.fill(QColor(40, 40, 44));
        painter_ = new QPainter(&image_);
        y_ = 0;
    }
    void Finish() {
        if (!painter_) return;
        // The painter must be finished and gone before Start replaces the image it paints on.
        painter_->end();
        delete painter_;
        painter_ = nullptr;
        // The first page keeps the given name and the second becomes "-2": out.png is followed by
        // out-2.png.
        const QString name = count_ == 0 ? base_ : QString(base_).replace(".png", QString("-%1.png").arg(count_ + 1));
        // Only the used height is saved, and at least one row, so that even a folder without
        // definitions gives a valid picture.
        image_.copy(0, 0, kSheetWidth, std::max(1, y_)).save(name);
        std::printf("%s\n", qPrintable(name));
        ++count_;
    }

    QString base_;
    QImage image_;
    QPainter* painter_ = nullptr;
    int y_ = 0;
    int count_ = 0;
};

void DrawShapes(QPainter& p, const ToolDefinition& d, QPoint hot, int zoom) {
    // Turns a shape's coordinates, counted from the hot spot, into page pixels, at the middle of
    // the enlarged pixel. With the hot spot at 100, 50 and zoom 2, the point 3, -4 comes out at
    // 107, 43.
    auto at = [&](int x, int y) { return QPointF(hot.x() + x * zoom + zoom / 2.0, hot.y() + y * zoom + zoom / 2.0); };
    for (const ToolShape& s : d.shapes) {
        switch (s.kind) {
            case ToolShape::kCircle:
                p.setPen(QPen(QColor(255, 255, 255, 200), 1));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(at(s.v[0], s.v[1]), s.v[2] * zoom, s.v[2] * zoom);
                break;
            case ToolShape::kLine:
                p.setPen(QPen(QColor(60, 255, 90), 2));
                p.drawLine(at(s.v[0], s.v[1]), at(s.v[2], s.v[3]));
                break;
            case ToolShape::kBox:
                p.setPen(QPen(QColor(160, 160, 160), 1));
                p.drawRect(QRectF(at(s.v[0], s.v[1]), at(s.v[2], s.v[3])));
                break;
            case ToolShape::kSpot:
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 40, 40));
                // A spot keeps its size of 5 by 5 page pixels at either zoom.
                p.drawRect(QRectF(at(s.v[0], s.v[1]) - QPointF(2, 2), QSizeF(5, 5)));
                break;
        }
    }
    if (d.hasBox) {
        p.setPen(QPen(QColor(255, 230, 0, 160), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(at(d.box[0], d.box[1]), at(d.box[2], d.box[3])));
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    // An option is never taken for the output file.
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Qt picks its platform when the application is constructed, so this must come first. It lets
    // the tool run without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ToolData data;
    if (!data.Load(argc > 2 ? argv[2] : ".")) return 1;
    // Made only after the data has loaded, so a failed load writes no page.
    Sheets sheets(argv[1]);
    QFont title("Liberation Sans", 11, QFont::Bold), small("Liberation Sans", 8);
    for (const ToolDefinition& d : data.Definitions()) {
        // Lay the frames out in rows, a new row when the width is used up.
        struct Cell {
            const ToolFrame* frame;
            QRect rect;
        };
        // The cells are laid out relative to the block's own top before anything is drawn, because
        // Room needs the finished height to choose the page.
        std::vector<Cell> cells;
        int x = 10, y = 24, rowHeight = 0;
        for (const ToolFrame& f : d.frames) {
            const QImage& pic = data.Picture(f.image);
            // Small pictures are doubled. The drawing loop below repeats this test, and the two
            // must agree or pictures would outgrow their cells.
            const int zoom = (pic.width() <= 120 && pic.height() <= 120) ? kZoom : 1;
            // The width is at least 60, to leave room for the texts even with a missing picture.
            // The 26 extra rows hold the label above and the file name below: a 100 by 80 picture
            // takes a cell of 208 by 186.
            const int w = std::max(pic.width() * zoom, 60) + 8, h = pic.height() * zoom + 26;
            if (x + w > kSheetWidth - 10) x = 10, y += rowHeight + 6, rowHeight = 0;
            cells.push_back({&f, QRect(x, y, w, h)});
            x += w;
            rowHeight = std::max(rowHeight, h);
        }
        const int height = y + rowHeight + 14;
        QPainter& p = sheets.Room(height);
        // Read after Room, which sets it back to 0 when it starts a new page.
        const int top = sheets.Y();
        p.fillRect(0, top, kSheetWidth, height - 4, QColor(52, 52, 58));
        p.setPen(QColor(255, 220, 120));
        p.setFont(title);
        std::string props;
        for (const auto& [k, v] : d.properties) props += "  " + k + "=" + v;
        p.drawText(10, top + 17, QString::fromStdString(d.type + " / " + d.name));
        p.setFont(small);
        p.setPen(QColor(170, 170, 180));
        p.drawText(330, top + 17, QString::fromStdString(props.substr(0, 260)));
        // Differs from an empty label, so that a first frame without one still gets its "(all)"
        // and its shapes.
        std::string lastLabel = "\x01";
        for (const Cell& c : cells) {
            const QImage& pic = data.Picture(c.frame->image);
            const QRect r = c.rect.translated(0, top);
            const int zoom = (pic.width() <= 120 && pic.height() <= 120) ? kZoom : 1;
            p.fillRect(r.x(), r.y() + 12, pic.width() * zoom, pic.height() * zoom, QColor(92, 64, 100));
            if (pic.isNull()) {
                p.setPen(Qt::red);
                p.drawText(r.x(), r.y() + 30, QString::fromStdString("missing " + c.frame->image));
                // lastLabel stays as it was, so the next frame that has a picture still gets the
                // label and the shapes.
                continue;
            }
            p.drawImage(QRect(r.x(), r.y() + 12, pic.width() * zoom, pic.height() * zoom), pic);
            // The origin is in picture pixels and grows with the zoom. In a cell at 10, 24 an
            // origin of 15, 20 at zoom 2 puts the hot spot at 40, 76.
            const QPoint hot = QPoint(r.x(), r.y() + 12) + c.frame->Origin(pic) * zoom;
            // The shapes belong to the whole definition, so they are drawn only on the first frame
            // of each run of equal labels, leaving the others uncovered.
            if (c.frame->label != lastLabel) {
                p.setPen(QColor(140, 220, 255));
                p.drawText(r.x(), r.y() + 9, QString::fromStdString(c.frame->label.empty() ? "(all)" : c.frame->label));
                DrawShapes(p, d, hot, zoom);
                lastLabel = c.frame->label;
            }
            p.setPen(QColor(255, 80, 200));
            p.drawLine(hot - QPoint(3, 0), hot + QPoint(3, 0));
            p.drawLine(hot - QPoint(0, 3), hot + QPoint(0, 3));
            p.setPen(QColor(150, 150, 150));
            p.drawText(r.x(), r.y() + 12 + pic.height() * zoom + 11, QString::fromStdString(c.frame->image));
        }
        sheets.Y() += height;
    }
    return 0;
}
