// Files: the writable directory, the asset root with its resolution search order, whole-file
// reads, atomic writes (temporary file, fsync, rename) and property-list value maps
// (XML, read and written through pugixml, text XML-escaped).
// A relative name is looked up under each search directory in order, then at the root.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Always ends with '/'; created when set.
    std::string getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);
    std::string getAssetRoot() const { return assetRoot_; }
    void setAssetRoot(const std::string& path);
    void setSearchResolutionsOrder(const std::vector<std::string>& directories);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return searchOrder_; }

    // Absolute path of a name: absolute names are kept; relative names are searched in the
    // asset tree. Empty when nothing is found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whole file; false (and empty out) when it cannot be read.
    bool getDataFromFile(const std::string& name, std::vector<uint8_t>& out) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;
    // Atomic replace of an absolute path; false on any failure (the old file stays whole).
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;

    // Property lists whose root is a dictionary; an unreadable file gives an empty map.
    ValueMap getValueMapFromFile(const std::string& name) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;
    ValueMap getValueMapFromData(const std::string& xml) const;
    std::string valueMapToXml(const ValueMap& map) const;

private:
    FileUtils();
    std::string writablePath_;            // with trailing '/'
    std::string assetRoot_;               // with trailing '/'
    std::vector<std::string> searchOrder_;  // resolution directories under the root
};

}  // namespace engine
