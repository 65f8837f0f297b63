#pragma once
// What the developer tools need from a data folder: the definitions of
// WATER.KQS with their frames and shapes, the palette, and the pictures as
// Qt images (the transparent colour made transparent). A small reader of
// its own keeps the tools independent of the game's libraries.

#include <QColor>
#include <QImage>
#include <QString>
#include <map>
#include <string>
#include <vector>

struct ToolFrame {
    std::string image;
    std::string label;
    bool hasOrigin = false;
    char ax = 'C', ay = 'C';
    int ox = 0, oy = 0;
    // The hot spot in picture pixels, as the game computes it.
    QPoint Origin(const QImage& picture) const;
};

struct ToolShape {
    enum Kind { kCircle, kLine, kBox, kSpot } kind;
    std::string label;
    int v[4] = {0, 0, 0, 0};
};

struct ToolDefinition {
    std::string type, name;
    std::vector<ToolFrame> frames;
    std::vector<ToolShape> shapes;
    std::vector<std::pair<std::string, std::string>> properties;  // '*' entries and placement
    bool hasBox = false;
    int box[4] = {0, 0, 0, 0};
};

class ToolData {
public:
    // False (with a message on stderr) when WATER.KQS or KROMBIT.PAL is missing.
    bool Load(const QString& folder);
    const std::vector<ToolDefinition>& Definitions() const { return defs_; }
    const ToolDefinition* Find(const std::string& type, const std::string& name) const;
    // The picture, cached; a null image when there is no such file.
    const QImage& Picture(const std::string& name);
    QColor PaletteColour(int index) const { return palette_[static_cast<size_t>(index)]; }

private:
    QString folder_;
    std::vector<ToolDefinition> defs_;
    std::vector<QColor> palette_;
    std::map<std::string, QImage> pictures_;
};

// A level file's records, each a list of (key, value) in file order.
std::vector<std::vector<std::pair<std::string, std::string>>> ReadRecords(const QString& path);
