// The headless runner's layout check of one scene tree: every label the player can see
// (visible with all its ancestors, not fully transparent, with text, some of it on the
// screen) must lie wholly on the screen, cross no other visible label and lie under no
// button or picture drawn above it, unless that picture is its own plate (an ancestor of
// the label) or the pair is in the table of meant overlaps. Boxes are what the nodes paint
// (the text's pixels, the picture's pixels that are not fully transparent), in world space:
// design units, y up, the box around a turned node. A picture below half opacity veils
// what lies under it and covers nothing. A full-screen picture or colour layer
// (a popup's dimmer, even a clear input blocker) is a backdrop: what lies under it is the
// screen behind, which the pictures above may cover; its labels still count as crossed by
// the labels above, except where a picture at full opacity drawn between the two hides
// them. Above such a picture nothing reaches the label.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace host {

class LayoutCheck {
public:
    // An overlap that is meant, between a label and what lies on it.
    struct MeantOverlap {
        const char* label;  // the label's node name or whole text; null: any label
        const char* other;  // a node name, a picture name, a label's whole text or the
                            // name of the button the node belongs to
        const char* owner;  // null, or the game class that other belongs to (its nearest
                            // ancestor of the game's own classes)
        const char* reason;
    };

    // One node of a finding: what it is ("label \"OK\" (Label in OkPopup)") and its box.
    struct Part {
        std::string what;
        engine::Rect box;
    };
    struct Finding {
        enum class Kind { OffScreen, CrossedByLabel, CoveredByPicture };
        Kind kind = Kind::OffScreen;
        Part label;
        Part other;  // the crossing label or covering picture; the screen for OffScreen
    };

    // screen: the design size; meant: the pairs that are not reported.
    LayoutCheck(engine::Size screen, std::vector<MeantOverlap> meant);

    // Every finding in the tree under root (the tree is sorted into drawing order as a frame
    // would). Empty for a null root.
    std::vector<Finding> check(engine::Node* root) const;

    // One line: "label ... leaves the screen ..." and the like.
    static std::string describe(const Finding& finding);

    // The game's meant overlaps, each with its reason.
    static const std::vector<MeantOverlap>& gameOverlaps();

private:
    struct Drawn;
    // The node as the check sees it: a label, a picture or a backdrop; nothing for a node
    // that paints nothing that reads or covers (a container, a letter, a clear node, a
    // picture below half opacity, which veils what lies under it).
    static std::optional<Drawn> drawnOf(engine::Node& node, const engine::Rect& screen);
    // The labels, pictures and backdrops (full-screen pictures and colour layers, even
    // clear ones: dimmers and input blockers) in drawing order.
    std::vector<Drawn> collect(engine::Node* root) const;
    bool isMeant(const Drawn& label, const Drawn& other) const;

    engine::Size screen_;
    std::vector<MeantOverlap> meant_;
};

}  // namespace host
