// What a script checks in the running scene: class names (RTTI, demangled), labels shown
// and nodes found by class, name or picture. Only nodes visible in the tree count.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace host {

class SceneQuery {
public:
    SceneQuery() = delete;

    // The demangled dynamic class of a node, "host::DemoScene" for instance.
    static std::string className(const engine::Node& node);
    // Equal to the whole name or to its last part after "::".
    static bool matchesClassName(const std::string& demangled, const std::string& wanted);
    // The class names of the scene and of its first child (what expect-scene matches).
    static std::vector<std::string> sceneClassNames(const engine::Scene* scene);
    // A visible label whose text, line breaks left out, contains text.
    static bool showsText(const engine::Node* root, const std::string& text);
    // A visible node whose class, name or picture is name.
    static bool hasNode(const engine::Node* root, const std::string& name);
    // The frame or file name of the picture a sprite or nine-slice shows; empty for others.
    static std::string pictureName(const engine::Node& node);
};

}  // namespace host
