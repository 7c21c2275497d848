/*
 * Writes reply rows as JSON text. Each public function builds its own buffer and writer, so calls
 * share no state. The two helpers write into a writer the caller has set up: writeRows opens and
 * closes an object around each row, while writeMembers adds only names and values, which lets
 * objectWithArray put another member after them.
 */
#include "server/JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace standin {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The caller must have an object open. Lengths are passed explicitly, so a zero byte inside a
// value does not end it early.
void writeMembers(Writer& writer, const JsonRow& members) {
    for (const auto& [name, value] : members) {
        writer.Key(name.c_str(), rapidjson::SizeType(name.size()));
        writer.String(value.c_str(), rapidjson::SizeType(value.size()));
    }
}

void writeRows(Writer& writer, const std::vector<JsonRow>& rows) {
    writer.StartArray();
    for (const JsonRow& row : rows) {
        writer.StartObject();
        writeMembers(writer, row);
        writer.EndObject();
    }
    writer.EndArray();
}

}  // namespace

std::string JsonText::object(const JsonRow& members) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writeMembers(writer, members);
    writer.EndObject();
    // The writer escapes zero bytes, so reading the buffer as a C string loses nothing.
    return buffer.GetString();
}

std::string JsonText::array(const std::vector<JsonRow>& rows) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writeRows(writer, rows);
    return buffer.GetString();
}

std::string JsonText::objectWithArray(const JsonRow& members, const std::string& arrayName,
                                      const std::vector<JsonRow>& rows) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writeMembers(writer, members);
    writer.Key(arrayName.c_str(), rapidjson::SizeType(arrayName.size()));
    writeRows(writer, rows);
    writer.EndObject();
    return buffer.GetString();
}

std::string JsonText::quoted(const std::string& text) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.String(text.c_str(), rapidjson::SizeType(text.size()));
    return buffer.GetString();
}

}  // namespace standin
