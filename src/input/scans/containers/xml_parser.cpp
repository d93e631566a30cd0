// The XML container over expat: see xml_parser.h.
#include "input/scans/containers/xml_parser.h"

#include <expat.h>

#include <algorithm>

namespace {

// Gives the part after the last colon, so "ns:item" becomes "item" and a name with no colon comes
// back whole. It is used for element and attribute names alike. The view points into `name`'s own
// bytes, so it is valid only while expat keeps that string.
std::string_view without_prefix(const char* name) {
    std::string_view whole(name);
    const std::size_t colon = whole.rfind(':');
    return colon == std::string_view::npos ? whole : whole.substr(colon + 1);
}

/// What expat's callbacks reach: the handler and the parser, to stop it.
struct ParseState {
    XmlHandler* handler;
    XML_Parser parser;
    bool doctype = false;
};

// Called after every handler call. Once the handler has set a problem, a non-resumable stop makes
// XML_Parse fail, so no further callback reaches the handler.
void stop_if_failed(ParseState& state) {
    if (!state.handler->problem.empty()) XML_StopParser(state.parser, XML_FALSE);
}

void on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
    ParseState& state = *static_cast<ParseState*>(data);
    state.handler->start_element(without_prefix(name), attributes);
    stop_if_failed(state);
}

void on_end(void* data, const XML_Char* name) {
    ParseState& state = *static_cast<ParseState*>(data);
    state.handler->end_element(without_prefix(name));
    stop_if_failed(state);
}

// expat's character data is not null-terminated, so the length it gives bounds the view.
void on_text(void* data, const XML_Char* characters, int length) {
    ParseState& state = *static_cast<ParseState*>(data);
    state.handler->text(std::string_view(characters, static_cast<std::size_t>(length)));
    stop_if_failed(state);
}

// A DOCTYPE stops the parse before anything it declares is read.
void on_doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    ParseState& state = *static_cast<ParseState*>(data);
    // This is set before the stop, because parse_xml tells this case apart only by this flag once
    // XML_Parse has failed.
    state.doctype = true;
    XML_StopParser(state.parser, XML_FALSE);
}

}  // namespace

bool parse_xml(std::string_view document, XmlHandler& handler, std::string& problem) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr) {
        problem = "no memory for the XML parser";
        return false;
    }
    // `state` must stay in place until the last XML_Parse, since expat holds its address.
    ParseState state{&handler, parser};
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, on_start, on_end);
    XML_SetCharacterDataHandler(parser, on_text);
    XML_SetStartDoctypeDeclHandler(parser, on_doctype);
    // Neither parameter entities nor an external DTD are ever read (expat's
    // default, said here so that it stays so).
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    // expat takes an int length: a larger document goes in pieces, which it
    // parses where they lie.
    constexpr std::size_t piece = std::size_t{1} << 30;
    bool ok = true;
    std::size_t offset = 0;
    // A do-while, so an empty document still gets one final XML_Parse, and expat then reports that
    // it has no element. Example: a document of 2.5 GiB goes in three pieces, 1 GiB, 1 GiB and 0.5
    // GiB, and only the third is marked last.
    do {
        const std::size_t length = std::min(piece, document.size() - offset);
        const bool last = offset + length == document.size();
        if (XML_Parse(parser, document.data() + offset, static_cast<int>(length), last ? XML_TRUE : XML_FALSE) !=
            XML_STATUS_OK) {
            ok = false;
            break;
        }
        offset += length;
    } while (offset < document.size());

    // The checks run in this order because any stop made by a callback also shows as an expat
    // error. The DOCTYPE comes first, then the handler's own message, and expat's text only when
    // no callback stopped the parse.
    if (!ok) {
        if (state.doctype) {
            problem = "a document type declaration (DOCTYPE), which is not read";
        } else if (!handler.problem.empty()) {
            problem = handler.problem;
        } else {
            problem = std::string("XML error at line ") + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                      XML_ErrorString(XML_GetErrorCode(parser));
        }
    }
    // The parser is freed on every path that created it, after the message that reads its error
    // state.
    XML_ParserFree(parser);
    return ok;
}

// The list holds name and value in turns and ends at a null name. A null list gives null. The
// first name that matches once its prefix is dropped wins.
const char* xml_attribute(const char** attributes, std::string_view name) {
    for (; attributes != nullptr && attributes[0] != nullptr; attributes += 2) {
        if (without_prefix(attributes[0]) == name) return attributes[1];
    }
    return nullptr;
}

std::string_view xml_root_element(std::string_view document) {
    std::string_view rest = document;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    // Each pass skips blanks and one prologue construct. Anything that does not start with '<'
    // means the bytes are not XML.
    for (;;) {
        const std::size_t open = rest.find_first_not_of(" \t\r\n");
        if (open == std::string_view::npos || rest[open] != '<') return {};
        rest.remove_prefix(open);
        std::string_view closing;
        if (rest.starts_with("<!DOCTYPE")) {
            // Its internal subset, in brackets, may hold '>' of its own.
            const std::size_t mark = rest.find_first_of("[>");
            // When an internal subset opens before the first '>', the search jumps to its first
            // ']', so that a '>' inside the subset is not taken as the end. The '>' is then found
            // after that ']'.
            if (mark != std::string_view::npos && rest[mark] == '[') {
                const std::size_t subset_end = rest.find(']', mark);
                if (subset_end == std::string_view::npos) return {};
                rest.remove_prefix(subset_end);
            }
            closing = ">";
        } else if (rest.starts_with("<?")) {
            closing = "?>";
        } else if (rest.starts_with("<!--")) {
            closing = "-->";
        } else if (rest.starts_with("<!")) {
            closing = ">";
        } else {
            // A plain tag is reached, and it is the root element.
            break;
        }
        const std::size_t end = rest.find(closing);
        if (end == std::string_view::npos) return {};
        rest.remove_prefix(end + closing.size());
    }
    // Drops the '<'. The name runs to a blank, '/' or '>'. Example: "<x:scan a='1'>" gives
    // "x:scan", then "scan". A '<' followed at once by one of those characters gives an empty
    // result.
    rest.remove_prefix(1);
    const std::size_t end = rest.find_first_of(" \t\r\n/>");
    if (end == std::string_view::npos || end == 0) return {};
    std::string_view name = rest.substr(0, end);
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}
