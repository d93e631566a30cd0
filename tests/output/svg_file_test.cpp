// NAME.svg: a well-formed SVG 1.1 document, read back with expat, whose line
// has exactly the smallest and largest intensity of each pixel column at
// the x of its point, and whose texts say what the plot shows.
#include <expat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "output/output_fixture.h"
#include "output/plot_geometry.h"
#include "output/svg_file.h"
#include "pattern/pattern.h"

namespace {

// An element of the document: its name, attributes and the text inside it.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
};

// The document's elements in order, read by expat; `error` says why it is
// not well-formed XML.
struct Document {
    std::vector<Element> elements;
    std::vector<std::size_t> open;
    std::string error;

    const Element* by_id(const std::string& id) const {
        for (const Element& e : elements)
            if (e.attributes.count("id") && e.attributes.at("id") == id) return &e;
        return nullptr;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const Element& e : elements)
            if (e.name == "text") all.push_back(e.text);
        return all;
    }
};

Document parse(const std::string& bytes) {
    Document document;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &document);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto* d = static_cast<Document*>(data);
            Element e{name, {}, {}};
            for (int k = 0; attributes[k] != nullptr; k += 2) e.attributes[attributes[k]] = attributes[k + 1];
            d->open.push_back(d->elements.size());
            d->elements.push_back(std::move(e));
        },
        [](void* data, const XML_Char*) { static_cast<Document*>(data)->open.pop_back(); });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        auto* d = static_cast<Document*>(data);
        if (!d->open.empty()) d->elements[d->open.back()].text.append(text, static_cast<std::size_t>(length));
    });
    if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_ERROR)
        document.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                         std::to_string(XML_GetCurrentLineNumber(parser));
    XML_ParserFree(parser);
    return document;
}

// The points of path data "Mx,yLx,y x,y ...", as the attribute reads back.
std::vector<std::pair<double, double>> path_points(const std::string& d) {
    std::vector<std::pair<double, double>> points;
    std::string text = d;
    for (char& c : text)
        if (c == 'M' || c == 'L' || c == 'Z' || c == ',') c = ' ';
    std::size_t at = 0;
    for (;;) {
        double x = 0, y = 0;
        int used = 0;
        if (std::sscanf(text.c_str() + at, " %lf %lf%n", &x, &y, &used) != 2) break;
        points.emplace_back(x, y);
        at += static_cast<std::size_t>(used);
    }
    return points;
}

// The y of an intensity on an axis from `low` to `high`, to the tenth of a
// pixel the plot writes.
double y_of(double v, double low, double high) {
    return std::round((386.0 - (v - low) * 330.0 / (high - low)) * 10.0) / 10.0;
}

std::string svg_of(const Pattern& pattern, std::string_view source = "scans/made.xy") {
    PatternPoints points = points_of(pattern);
    points.source = source;
    return written_bytes(write_svg_file, points);
}

// 2801 points from 10 by 1/32 to 97.5: four points a pixel column (of 700
// from 80 to 780), x exact in binary; a saw of 100, 110, 120, 130 in each
// column, and a point of 1000 at 20, 35 and 50 degrees, each the first of
// its column. The intensity axis runs 3% of the values' range beyond them:
// from 73 to 1027.
Pattern made_pattern() {
    Pattern p;
    p.title = "Made <peaks> & \"three\"";
    p.start_angle = 10.0f;
    p.step = 1.0f / 32.0f;
    p.n = 2801;
    p.end_angle = 97.5f;
    for (int i = 0; i < p.n; ++i) p.intensity.push_back(100.0f + 10.0f * static_cast<float>(i % 4));
    for (int i : {320, 800, 1280}) p.intensity[static_cast<std::size_t>(i)] = 1000.0f;
    p.count.assign(p.intensity.size(), 0);
    return p;
}

TEST(SvgFile, TheLineHoldsEachColumnsSmallestAndLargestAtTheirPoints) {
    const std::string bytes = svg_of(made_pattern());
    const Document document = parse(bytes);
    ASSERT_EQ(document.error, "");
    ASSERT_FALSE(document.elements.empty());
    const Element& root = document.elements.front();
    EXPECT_EQ(root.name, "svg");
    EXPECT_EQ(root.attributes.at("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_EQ(root.attributes.at("version"), "1.1");
    EXPECT_EQ(root.attributes.at("width"), "800");
    EXPECT_EQ(root.attributes.at("height"), "450");
    const Element* line = document.by_id("pattern");
    ASSERT_NE(line, nullptr);
    const std::vector<std::pair<double, double>> points = path_points(line->attributes.at("d"));
    ASSERT_EQ(points.size(), 2u * PlotFrame::columns);
    for (int c = 0; c < PlotFrame::columns; ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        const bool peak = c == 80 || c == 200 || c == 320;
        const auto& first = points[2 * static_cast<std::size_t>(c)];
        const auto& second = points[2 * static_cast<std::size_t>(c) + 1];
        // Normal: 100 at the column's first point, 130 at its fourth (x
        // three quarters of a pixel on). Peak: 1000 first, then 110, the
        // smallest, at its second point (a quarter of a pixel on).
        EXPECT_DOUBLE_EQ(first.first, 80.0 + c);
        EXPECT_DOUBLE_EQ(first.second, y_of(peak ? 1000 : 100, 73, 1027));
        EXPECT_DOUBLE_EQ(second.first, 80.0 + c + (peak ? 0.2 : 0.7));
        EXPECT_DOUBLE_EQ(second.second, y_of(peak ? 110 : 130, 73, 1027));
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "</svg>\r\n");
    EXPECT_EQ(document.by_id("errors"), nullptr);  // no errors carried, no band
}

// The texts: the title and the file, escaped and read back as they were;
// the marks of both axes at round values; the axes' titles with units.
TEST(SvgFile, TitleFileMarksAndAxisTitles) {
    Pattern pattern = made_pattern();
    pattern.title += " \xC3\xA9t\xE9";  // a well-formed e-acute, then a byte of Latin-1
    const Document document = parse(svg_of(pattern, "B/scan & <1>.raw, scan 2"));
    ASSERT_EQ(document.error, "");
    const std::vector<std::string> expected{"Made <peaks> & \"three\" \xC3\xA9t\xEF\xBF\xBD",
                                            "B/scan & <1>.raw, scan 2",
                                            "10", "20", "30", "40", "50", "60", "70", "80", "90",
                                            "200", "400", "600", "800", "1000",
                                            "2\xCE\xB8 (\xC2\xB0)",
                                            "Intensity (counts)"};
    EXPECT_EQ(document.texts(), expected);
}

// A long path shows its end, the file's own name, after an ellipsis, and a
// long title its start, before one, both within the picture (centred in its
// 800 pixels, at most 760 wide); the document's title keeps both whole.
TEST(SvgFile, LongTextsKeepTheEndThatMatters) {
    Pattern pattern = made_pattern();
    pattern.title = std::string(80, 'W');
    std::string source;
    for (int k = 0; k < 12; ++k) source += "measurements_" + std::to_string(k) + "/";
    source += "the scan's own name.raw, scan 2";
    const Document document = parse(svg_of(pattern, source));
    ASSERT_EQ(document.error, "");
    const std::vector<std::string> texts = document.texts();
    ASSERT_GE(texts.size(), 2u);
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string& title = texts[0];
    const std::string& file = texts[1];
    EXPECT_EQ(title.substr(0, 10), "WWWWWWWWWW");
    EXPECT_EQ(title.substr(title.size() - ellipsis.size()), ellipsis);
    EXPECT_LE(text_width(title, 16.0), 760.0);
    EXPECT_GT(text_width(title + "W", 16.0), 760.0) << "no room left for one more character";
    EXPECT_EQ(file.substr(0, ellipsis.size()), ellipsis);
    const std::string end = "/the scan's own name.raw, scan 2";
    EXPECT_EQ(file.substr(file.size() - end.size()), end);
    EXPECT_LE(text_width(file, 12.0), 760.0);
    EXPECT_GT(text_width(file, 12.0), 700.0);
    for (const Element& e : document.elements) {
        if (e.name == "title") {
            EXPECT_EQ(e.text, pattern.title + " (" + source + ")");
        }
    }
}

// Against d or Q the x axis is marked in the axis's values and titled with
// its unit: the made pattern's 10 to 97.5 degrees at 1.5406 angstrom run
// from d 8.84 down to 1.02 angstrom, or Q 0.71 up to 6.13 per angstrom.
TEST(SvgFile, AgainstDOrQ) {
    Pattern pattern = made_pattern();
    pattern.wavelengths = stored_wavelengths(1.5406);
    const struct {
        Axis axis;
        std::vector<std::string> marks;
        const char* title;
    } cases[] = {
        {Axis::d, {"2", "3", "4", "5", "6", "7", "8"}, "d (\xC3\x85)"},
        {Axis::q, {"1", "2", "3", "4", "5", "6"}, "Q (\xC3\x85\xE2\x81\xBB\xC2\xB9)"},
    };
    for (const auto& c : cases) {
        PatternPoints points = points_of(pattern);
        points.axis = c.axis;
        const std::string bytes = written_bytes(write_svg_file, points);
        const Document document = parse(bytes);
        ASSERT_EQ(document.error, "");
        std::vector<std::string> expected{"Made <peaks> & \"three\"", ""};  // no file named
        expected.insert(expected.end(), c.marks.begin(), c.marks.end());
        for (const char* mark : {"200", "400", "600", "800", "1000"}) expected.push_back(mark);
        expected.push_back(c.title);
        expected.push_back("Intensity (counts)");
        EXPECT_EQ(document.texts(), expected) << c.title;
    }
}

// Errors carried show as a band about the line: over each column from its
// largest intensity plus its error to its smallest less its error.
TEST(SvgFile, ErrorsAsABandAboutTheLine) {
    Pattern pattern = made_pattern();
    pattern.error.assign(pattern.intensity.size(), 5.0f);
    const Document document = parse(svg_of(pattern));
    ASSERT_EQ(document.error, "");
    const Element* band = document.by_id("errors");
    ASSERT_NE(band, nullptr);
    const std::vector<std::pair<double, double>> points = path_points(band->attributes.at("d"));
    ASSERT_EQ(points.size(), 2u * PlotFrame::columns);
    // 95 to 1005, 27.3 beyond each end: the intensity axis runs from 67.7 to 1032.3.
    auto y = [](double v) { return y_of(v, 67.7, 1032.3); };
    for (int c : {0, 79, 81, 699}) {
        EXPECT_DOUBLE_EQ(points[static_cast<std::size_t>(c)].first, 80.5 + c);
        EXPECT_DOUBLE_EQ(points[static_cast<std::size_t>(c)].second, y(135));
        const auto& bottom = points[2u * PlotFrame::columns - 1 - static_cast<std::size_t>(c)];
        EXPECT_DOUBLE_EQ(bottom.first, 80.5 + c);
        EXPECT_DOUBLE_EQ(bottom.second, y(95));
    }
    EXPECT_DOUBLE_EQ(points[80].second, y(1005));
}

// Points that cannot be drawn are left out; a pattern of none, or of no
// point at all, is still a picture with axes, saying so.
TEST(SvgFile, PointsThatCannotBeDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Pattern pattern = made_pattern();
    pattern.intensity[1001] = nan;
    pattern.intensity[1002] = INFINITY;
    const Document some = parse(svg_of(pattern));
    ASSERT_EQ(some.error, "");
    EXPECT_EQ(path_points(some.by_id("pattern")->attributes.at("d")).size(), 2u * PlotFrame::columns);

    for (int n : {0, 3}) {
        Pattern none = made_pattern();
        none.n = n;
        for (float& v : none.intensity) v = nan;
        const Document document = parse(svg_of(none));
        ASSERT_EQ(document.error, "") << n;
        EXPECT_EQ(document.by_id("pattern"), nullptr);
        const std::vector<std::string> texts = document.texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "no point with a finite angle and intensity to draw"),
                  texts.end());
    }
}

// A scan of a million points makes a plot of at most two points a pixel
// column: far below 100 KB, with its three peaks still in it.
TEST(SvgFile, AMillionPointsMakeASmallPlot) {
    Pattern pattern;
    pattern.title = "million";
    pattern.start_angle = 5.0f;
    pattern.step = 0.0001f;
    pattern.n = 1000000;
    pattern.intensity.resize(static_cast<std::size_t>(pattern.n));
    for (std::size_t i = 0; i < pattern.intensity.size(); ++i)
        pattern.intensity[i] = 50.0f + static_cast<float>((i * 7919) % 97);
    for (std::size_t i : {150000u, 450000u, 850000u}) pattern.intensity[i] = 5000.0f;
    pattern.count.assign(pattern.intensity.size(), 0);
    pattern.error.assign(pattern.intensity.size(), 9.0f);
    const std::string bytes = svg_of(pattern);
    EXPECT_LT(bytes.size(), 100000u);
    std::printf("plot of 1,000,000 points with errors: %zu bytes\n", bytes.size());
    const Document document = parse(bytes);
    ASSERT_EQ(document.error, "");
    const auto points = path_points(document.by_id("pattern")->attributes.at("d"));
    // 41 to 5009, 149.04 beyond each end: 5000 at y = 65.9.
    int peaks = 0;
    for (const auto& point : points) peaks += point.second == y_of(5000, 41 - 149.04, 5009 + 149.04);
    EXPECT_EQ(peaks, 3);
}

}  // namespace
