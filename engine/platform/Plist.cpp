// Property-list reading and writing. The reader walks pugixml's tree with an explicit depth
// limit (a hostile file cannot exhaust the stack); integers that do not fit 32 bits are kept
// as reals so no digits are lost; "nan" and infinities are refused, so no loader meets them;
// null values are written as empty strings.
#include "engine/platform/Plist.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

namespace engine {
namespace {

// One reader serves one document. Each method returns false on failure and its caller passes that
// straight up, so the walk ends at the first problem.
struct Reader {
    std::string error;  // first reason the document was rejected

    // depth is the level of the enclosing container; only dict and array add one, so plain values
    // never reach the limit.
    bool readValue(const pugi::xml_node& node, int depth, Value& out) {
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) {
            ValueMap map;
            if (!readDict(node, depth + 1, map)) return false;
            out = Value(std::move(map));
        } else if (std::strcmp(name, "array") == 0) {
            // An array checks the limit itself, while a dict leaves that to readDict, which
            // receives the level already raised.
            if (depth + 1 > Plist::kMaxDepth) return fail("nested too deeply");
            ValueVector items;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                // Comments and stray text between the items are skipped.
                if (child.type() != pugi::node_element) continue;
                Value item;
                if (!readValue(child, depth + 1, item)) return false;
                items.push_back(std::move(item));
            }
            out = Value(std::move(items));
        } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
            // A date is kept as its text and is therefore written back as a string. An empty
            // element gives an empty string.
            out = Value(std::string(node.text().get()));
        } else if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
            const char* text = node.text().get();
            // The first letter is enough to tell integer from real here, since the branch admits
            // only those two names.
            out = name[0] == 'i' ? readInteger(text) : Value(Value(std::string(text)).asDouble());
            // Both elements are checked, because readInteger can also fall back to a real.
            if (!std::isfinite(out.asDouble()))
                return fail(std::string("<") + name + "> \"" + text + "\" is not a finite number");
        } else if (std::strcmp(name, "true") == 0) {
            out = Value(true);
        } else if (std::strcmp(name, "false") == 0) {
            out = Value(false);
        } else {
            return fail(std::string("unknown element <") + name + ">");
        }
        return true;
    }

    // Children are taken in pairs: a key, then the next element as its value, with comments and
    // text between them skipped. A <key>a</key> followed by a comment and <integer>1</integer>
    // gives "a" the value 1.
    bool readDict(const pugi::xml_node& node, int depth, ValueMap& out) {
        if (depth > Plist::kMaxDepth) return fail("nested too deeply");
        pugi::xml_node child = node.first_child();
        while (child) {
            if (child.type() != pugi::node_element) {
                child = child.next_sibling();
                continue;
            }
            // An element other than a key at this place means the pairs are out of step, so the
            // document is rejected.
            if (std::strcmp(child.name(), "key") != 0) {
                return fail(std::string("<") + child.name() + "> where a <key> belongs");
            }
            const std::string key = child.text().get();
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) {
                valueNode = valueNode.next_sibling();
            }
            if (!valueNode) return fail("key \"" + key + "\" has no value");
            Value value;
            // The level is passed on unchanged, since readValue adds one when the value is itself
            // a container.
            if (!readValue(valueNode, depth, value)) return false;
            // If a key occurs twice, the later value replaces the earlier one.
            out[key] = std::move(value);
            child = valueNode.next_sibling();
        }
        return true;
    }

    // from_chars skips neither blanks nor a plus sign, so both are passed over first. "42" gives
    // an integer, while "2147483648" parses as a long long, exceeds the int range and becomes a
    // real.
    static Value readInteger(const std::string& text) {
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
        if (p < end && *p == '+') ++p;
        long long n = 0;
        const auto result = std::from_chars(p, end, n);
        if (result.ec == std::errc() && n >= std::numeric_limits<int>::min() &&
            n <= std::numeric_limits<int>::max()) {
            return Value(int(n));
        }
        // Too large for 32 bits (or not an integer at all): keep what a real can hold.
        return Value(Value(text).asDouble());
    }

    // Keeps the first reason and always returns false, so a caller can report and leave in one
    // statement.
    bool fail(std::string reason) {
        if (error.empty()) error = std::move(reason);
        return false;
    }
};

// The node is a light handle, so passing it by value still appends to the same tree. Containers
// call this again for each item, with their own element as the parent.
void writeValue(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
        case Value::Type::Bool:
            parent.append_child(value.asBool() ? "true" : "false");
            break;
        case Value::Type::Integer:
            parent.append_child("integer").text().set(value.asString().c_str());
            break;
        case Value::Type::Double:
            parent.append_child("real").text().set(value.asString().c_str());
            break;
        case Value::Type::Vector: {
            pugi::xml_node array = parent.append_child("array");
            for (const Value& item : value.asValueVector()) writeValue(array, item);
            break;
        }
        case Value::Type::Map: {
            pugi::xml_node dict = parent.append_child("dict");
            // The value element is appended right after its key, which is the pairing readDict
            // expects.
            for (const auto& [key, item] : value.asValueMap()) {
                dict.append_child("key").text().set(key.c_str());
                writeValue(dict, item);
            }
            break;
        }
        // A null comes back as an empty string when read again, so the difference between the two
        // is not kept.
        case Value::Type::String:
        case Value::Type::Null:
            parent.append_child("string").text().set(value.asString().c_str());
            break;
    }
}

}  // namespace

// error is set only on failure, and out is empty whenever false is returned.
bool Plist::parse(const std::string& xml, ValueMap& out, std::string& error) {
    out.clear();
    pugi::xml_document doc;
    // Keep a whitespace-only string's text (whitespace between elements is still dropped)
    // and every '\r' as written, since the writer does not escape it.
    constexpr unsigned kParseFlags =
        (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
    // The encoding is given as UTF-8, so pugixml does not try to detect it from the first bytes.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), kParseFlags, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return false;
    }
    pugi::xml_node root = doc.document_element();
    // The <plist> wrapper is optional: a document whose root is the <dict> itself is read as well.
    if (root && std::strcmp(root.name(), "plist") == 0) {
        pugi::xml_node inner = root.first_child();
        while (inner && inner.type() != pugi::node_element) inner = inner.next_sibling();
        root = inner;
    }
    // An empty <plist> leaves root null and is rejected here together with any other kind of root.
    if (!root || std::strcmp(root.name(), "dict") != 0) {
        error = "the root is not a dictionary";
        return false;
    }
    Reader reader;
    // The root dictionary counts as level 1. Entries read before a failure are cleared, so the
    // caller never sees half a document.
    if (!reader.readDict(root, 1, out)) {
        out.clear();
        error = reader.error;
        return false;
    }
    return true;
}

std::string Plist::write(const ValueMap& map) {
    pugi::xml_document doc;
    // The declaration is added by hand so that it names the encoding; pugixml writes its own only
    // when the document has none.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    // Wrapping the map in a Value sends the root through the same Map case as nested dictionaries.
    writeValue(plist, Value(map));
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

}  // namespace engine
