#include "input/scans/containers/xml_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlParser, RootElementPastDeclarationCommentsAndPrefixes) {
    const struct {
        const char* document;
        const char* root;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<!-- a > b -->\n<xrdMeasurements xmlns=\"x\">", "xrdMeasurements"},
        {"\xEF\xBB\xBF<p:RawData xmlns:p=\"x\"/>", "RawData"},
        {"<!DOCTYPE a [<!ENTITY b \"c\">]>\n<a>", "a"},
        {"<!DOCTYPE a [<!ENTITY b \"c\">", ""},
        {"  <root>", "root"},
        {"text <root>", ""},
        {"<?xml unterminated", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(xml_root_element(c.document), c.root) << c.document;
}

// Elements, attributes and text reach the handler in order, names without
// their prefix, text in pieces that join to the element's whole text.
TEST(XmlParser, HandlerSeesTheDocumentInOrder) {
    struct Trace final : XmlHandler {
        std::string seen;
        void start_element(std::string_view name, const char** attributes) override {
            seen += "<" + std::string(name);
            const char* id = xml_attribute(attributes, "id");
            if (id != nullptr) seen += " id=" + std::string(id);
            seen += ">";
        }
        void end_element(std::string_view name) override { seen += "</" + std::string(name) + ">"; }
        void text(std::string_view characters) override { seen += characters; }
    } trace;
    std::string problem;
    ASSERT_TRUE(parse_xml("<a:root xmlns:a=\"u\"><b a:id=\"7\">x &amp; y</b></a:root>", trace, problem)) << problem;
    EXPECT_EQ(trace.seen, "<root><b id=7>x & y</b></root>");
}

TEST(XmlParser, HandlerCanStopTheParse) {
    struct Stopper final : XmlHandler {
        int elements = 0;
        void start_element(std::string_view, const char**) override {
            if (++elements == 2) problem = "enough";
        }
        void end_element(std::string_view) override {}
        void text(std::string_view) override {}
    } stopper;
    std::string problem;
    EXPECT_FALSE(parse_xml("<a><b/><c/><d/></a>", stopper, problem));
    EXPECT_EQ(problem, "enough");
    EXPECT_EQ(stopper.elements, 2);
}

}  // namespace
