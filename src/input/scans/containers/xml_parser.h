// The XML container: a document's elements and text handed, in document
// order, to a reader's handler, by expat's streaming (SAX) parser.
//
// The document is parsed where it lies, never copied or built into a tree.
// A document with a document type declaration (DOCTYPE) is refused: no entity
// can then be declared, so none is expanded, and nothing outside the
// document (a DTD, an external entity) is ever loaded.
#pragma once

#include <string>
#include <string_view>

/// What a reader does with the parts of a document. The handler may stop the
/// parse by setting `problem`; the parse then ends with that message.
class XmlHandler {
public:
    /// An element opens: its name without a namespace prefix, and its
    /// attributes as expat gives them (name, value, ..., then a null).
    virtual void start_element(std::string_view name, const char** attributes) = 0;
    /// The element of that name closes.
    virtual void end_element(std::string_view name) = 0;
    /// Character data; the text of one element may come in several pieces.
    virtual void text(std::string_view characters) = 0;

    /// Not empty: the handler found the document unusable, and why.
    std::string problem;

protected:
    ~XmlHandler() = default;
};

/// Parses the whole document through the handler: true when it is well formed
/// and the handler set no problem; else false with `problem` saying why.
bool parse_xml(std::string_view document, XmlHandler& handler, std::string& problem);

/// The value of the named attribute in expat's attribute list, or null.
const char* xml_attribute(const char** attributes, std::string_view name);

/// The local name (without a namespace prefix) of the document's root element,
/// found by looking past the byte-order mark, the XML declaration, comments,
/// processing instructions and a DOCTYPE (so that a document with one is still
/// recognised, to be refused by parse_xml); empty when the bytes do not start
/// as an XML document. Cheap: it reads only the document's first tags.
std::string_view xml_root_element(std::string_view document);
