/*
 * Logs each missing asset, then passes it to a single replaceable observer held in a
 * function-local static.
 */
#include "engine/base/MissingAsset.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

MissingAssetObserver& observer() {
    static MissingAssetObserver instance;
    return instance;
}

}  // namespace

const char* assetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Picture:
            return "picture";
        case AssetKind::Frame:
            return "frame";
        case AssetKind::Sound:
            return "sound";
        case AssetKind::Text:
            return "text";
    }
    // Reached when the value matches no enumerator; leaving out a default lets compilers warn
    // about an unhandled kind.
    return "asset";
}

void reportMissingAsset(AssetKind kind, const std::string& name) {
    log("missing %s: %s", assetKindName(kind), name.c_str());
    // Calling an empty std::function would throw, hence the test.
    if (observer()) observer()(kind, name);
}

void setMissingAssetObserver(MissingAssetObserver newObserver) {
    observer() = std::move(newObserver);
}

}  // namespace engine
