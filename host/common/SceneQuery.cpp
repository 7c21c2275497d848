/*
 * Answers questions about a scene tree from run-time type information, label texts and picture
 * names. showsText and hasNode hand a test to anyVisible, which walks the tree and stops at the
 * first match. className and pictureName supply the strings to compare. Nothing is stored between
 * calls.
 */
#include "host/common/SceneQuery.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <typeinfo>

#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"

using namespace engine;

namespace host {
namespace {

// Depth first over the visible part of the tree; true as soon as found holds for a node.
bool anyVisible(const Node* node, const std::function<bool(const Node&)>& found) {
    // A hidden node rules out its whole subtree, and a null root simply finds nothing.
    if (!node || !node->isVisible()) return false;
    if (found(*node)) return true;
    for (const Node* child : node->getChildren())
        if (anyVisible(child, found)) return true;
    return false;
}

// Breaks are removed, not replaced by a space, so "New\nGame" is found as "NewGame" and not as
// "New Game".
std::string withoutLineBreaks(std::string text) {
    std::erase(text, '\n');
    return text;
}

}  // namespace

std::string SceneQuery::className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The name is copied before the buffer is freed, as the demangler allocates it with malloc. If
    // demangling fails, the mangled name is returned and free gets a null pointer, which it
    // accepts.
    std::string result = status == 0 && out ? out : mangled;
    std::free(out);
    return result;
}

bool SceneQuery::matchesClassName(const std::string& demangled, const std::string& wanted) {
    if (demangled == wanted) return true;
    const size_t colons = demangled.rfind("::");
    // "host::DemoScene" matches "DemoScene" but not "Scene", because the whole last part must be
    // equal.
    return colons != std::string::npos && demangled.substr(colons + 2) == wanted;
}

std::vector<std::string> SceneQuery::sceneClassNames(const Scene* scene) {
    std::vector<std::string> names;
    if (!scene) return names;
    names.push_back(className(*scene));
    // front is the first child in the current order of the list, which is not sorted here.
    const auto& children = scene->getChildren();
    if (!children.empty()) names.push_back(className(*children.front()));
    return names;
}

bool SceneQuery::showsText(const Node* root, const std::string& text) {
    return anyVisible(root, [&](const Node& node) {
        const auto* label = dynamic_cast<const Label*>(&node);
        return label && withoutLineBreaks(label->getString()).find(text) != std::string::npos;
    });
}

bool SceneQuery::hasNode(const Node* root, const std::string& name) {
    return anyVisible(root, [&](const Node& node) {
        return node.getName() == name || matchesClassName(className(node), name) ||
               pictureName(node) == name;
    });
}

std::string SceneQuery::pictureName(const Node& node) {
    SpriteFrame* frame = nullptr;
    Texture* texture = nullptr;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        texture = sprite->getTexture();
        // A sprite without a texture shows no picture, so its frame is not asked for.
        if (!texture) return {};
        frame = sprite->getSpriteFrame();
    } else if (const auto* slices = dynamic_cast<const NineSliceSprite*>(&node)) {
        frame = slices->getSpriteFrame();
        texture = frame ? frame->getTexture() : nullptr;
    } else {
        return {};
    }
    std::string name = SpriteFrameCache::getInstance()->getNameOfFrame(frame);
    // The frame's name wins, and the texture's key serves pictures for which the cache returns an
    // empty name.
    if (name.empty() && texture) name = texture->getKey();
    return name;
}

}  // namespace host
