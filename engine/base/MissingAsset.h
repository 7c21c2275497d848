// Assets the game asked for and did not find: pictures (image files and sheets), frames of
// the sprite-frame cache, sounds and text keys. Each report is logged as one line; an
// observer, when set (the headless runner's --strict), hears of every one. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class AssetKind { Picture, Frame, Sound, Text };

// "picture", "frame", "sound", "text".
const char* assetKindName(AssetKind kind);
void reportMissingAsset(AssetKind kind, const std::string& name);
// Replaces the observer; an empty one ends the reports.
using MissingAssetObserver = std::function<void(AssetKind kind, const std::string& name)>;
void setMissingAssetObserver(MissingAssetObserver observer);

}  // namespace engine
