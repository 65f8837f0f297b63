// krombit-overview LEVEL.kql OUT.png [DATA_DIR]: a whole level at a glance.
// The 20000-pixel shaft is cut into columns, bottom left to top right, and
// drawn at a quarter of its size: the background wall, the far scenery at
// its own scroll rate (stretched to the play field's height), then every
// object's first frame at its place, with
// lift waypoints in cyan and the row grid every 600 pixels.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/data_reader.h"

namespace {

constexpr const char* kUsage =
    "usage: krombit-overview LEVEL.kql OUT.png [DATA_DIR]\n"
    "Draws the whole level at a quarter of its size into OUT.png, one picture:\n"
    "the shaft cut into eight columns from the bottom left to the top right,\n"
    "with the background wall, the far scenery, every object's first frame,\n"
    "lift waypoints and a grid every 600 pixels. The pictures and definitions\n"
    "come from DATA_DIR (default: the current folder).\n";

constexpr int kWidth = 560;
constexpr int kHeight = 20000;
constexpr int kBackHeight = 14000;
constexpr int kColumns = 8;
constexpr int kScale = 4;

bool Background(const std::string& type) { return type.rfind("BACKGROUND", 0) == 0; }

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    if (argc < 3 || argc > 4 || argv[1][0] == '-' || argv[2][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ToolData data;
    if (!data.Load(argc > 3 ? argv[3] : ".")) return 1;
    const auto records = ReadRecords(argv[1]);
    if (records.empty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // The whole level at full size; world y grows upward, rows downward.
    QImage level(kWidth, kHeight, QImage::Format_ARGB32);
    QPainter p(&level);
    const QImage& wall = data.Picture("BACKGR");
    for (int y = 0; y < kHeight; y += std::max(1, wall.height())) p.drawImage(0, y, wall);
    p.fillRect(level.rect(), QColor(0, 0, 0, 90));
    // Far scenery lives in a 14000-pixel world that scrolls at 0.7.
    int missing = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& record : records) {
            std::string type, name;
            int x = 0, y = 0;
            std::vector<QPoint> waypoints;
            for (const auto& [k, v] : record) {
                if (k == "TYPE") type = v;
                if (k == "NAME") name = v;
                if (k == "X") x = std::atoi(v.c_str());
                if (k == "Y") y = std::atoi(v.c_str());
                if (k == "WAYPOINT") {
                    int wx = 0, wy = 0;
                    if (std::sscanf(v.c_str(), "%d,%d", &wx, &wy) == 2) waypoints.push_back({wx, wy});
                }
            }
            if (type == "KROMBIT LEVEL" || type == "CUT FILE") continue;
            if ((pass == 0) != Background(type)) continue;
            const ToolDefinition* d = data.Find(type, name);
            if (!d || d->frames.empty()) {
                ++missing;
                continue;
            }
            const QImage& pic = data.Picture(d->frames.front().image);
            if (pic.isNull()) continue;
            const QPoint origin = d->frames.front().Origin(pic);
            if (Background(type)) {
                // Where the view shows it with the play field when it is in
                // the middle of the screen, stretched by the same ratio, so
                // that far walls which meet on the screen meet here too.
                const double stretch = double(kHeight) / kBackHeight;
                const double worldY = (y - 240) * stretch + 240;
                const QRectF target(x - origin.x(), kHeight - 1 - worldY - origin.y() * stretch, pic.width(), pic.height() * stretch);
                p.setOpacity(0.6);
                p.drawImage(target, pic);
                p.setOpacity(1.0);
            } else {
                p.drawImage(x - origin.x(), kHeight - 1 - y - origin.y(), pic);
            }
            if (!waypoints.empty()) {
                p.setPen(QPen(QColor(0, 230, 255), 3));
                for (size_t i = 1; i < waypoints.size(); ++i)
                    p.drawLine(waypoints[i - 1].x(), kHeight - 1 - waypoints[i - 1].y(), waypoints[i].x(), kHeight - 1 - waypoints[i].y());
            }
        }
    p.setPen(QPen(QColor(255, 255, 255, 50), 2));
    for (int y = 600; y < kHeight; y += 600) p.drawLine(0, kHeight - 1 - y, kWidth, kHeight - 1 - y);
    p.end();

    // Columns of 2500 world pixels, the lowest on the left.
    const int span = kHeight / kColumns, colW = kWidth / kScale, colH = span / kScale, gap = 12;
    QImage out(kColumns * (colW + gap) + gap, colH + 40, QImage::Format_ARGB32);
    out.fill(QColor(24, 24, 28));
    QPainter o(&out);
    o.setRenderHint(QPainter::SmoothPixmapTransform);
    o.setFont(QFont("Liberation Sans", 9));
    for (int c = 0; c < kColumns; ++c) {
        const QRect source(0, kHeight - (c + 1) * span, kWidth, span);
        const QRect target(gap + c * (colW + gap), 28, colW, colH);
        o.drawImage(target, level, source);
        o.setPen(QColor(200, 200, 200));
        o.drawText(target.x(), 20, QString("%1-%2").arg(c * span).arg((c + 1) * span));
    }
    o.end();
    out.save(argv[2]);
    if (missing) std::fprintf(stderr, "%d objects without a definition or picture\n", missing);
    return 0;
}
