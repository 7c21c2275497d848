/*
 * Finds labels that leave the screen or are crossed or covered by something drawn above them.
 * collect walks the tree and flattens it into a list of Drawn entries, and the place in that list
 * is the drawing order, which the rest of the check depends on. check then compares each label
 * with the entries after it, drops the pairs that are related, meant, identical or hidden, and
 * records the others as findings. describe turns a finding into one line of text. Sorting the
 * children is the one change the walk itself makes to the tree.
 */
#include "host/common/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/label/Label.h"
#include "engine/label/LabelLetter.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "host/common/SceneQuery.h"

using namespace engine;

namespace host {

// A label, a picture or a backdrop as the frame draws it.
struct LayoutCheck::Drawn {
    // Text is given to Label nodes alone, and the static_casts to Label in isMeant, sameText and
    // check rely on that.
    enum class Kind { Text, Picture, Backdrop };
    Node* node = nullptr;
    Kind kind = Kind::Picture;
    Rect box;             // world, design units
    bool opaque = false;  // drawn at full opacity (a picture hides what lies under it)
    std::string picture;  // the picture's frame or file name
};

namespace {

// Boxes closer than this (design units) touch without overlapping: rounding, not layout.
constexpr float kOverlapTolerance = 0.01f;
// A picture drawn at less than this opacity veils what lies under it: the text still reads.
constexpr uint8_t kVeilOpacity = 128;

// The shared stretch must exceed the tolerance on both axes. Spans 0 to 10 and 9.995 to 20 share
// only 0.005, so such boxes count as touching.
bool overlap(const Rect& a, const Rect& b) {
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) >
               kOverlapTolerance &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) >
               kOverlapTolerance;
}

// Two labels of the same text drawn one over the other: they read as one.
bool sameText(const Node& a, const Node& b, const Rect& boxA, const Rect& boxB) {
    constexpr float kSamePlace = 0.5f;  // design units
    // Both nodes must be labels, since the casts are not checked. Place and size are compared as
    // well as the text, so equal words half a unit or more apart still count as two labels.
    return static_cast<const Label&>(a).getString() == static_cast<const Label&>(b).getString() &&
           std::abs(boxA.origin.x - boxB.origin.x) < kSamePlace &&
           std::abs(boxA.origin.y - boxB.origin.y) < kSamePlace &&
           std::abs(boxA.size.width - boxB.size.width) < kSamePlace &&
           std::abs(boxA.size.height - boxB.size.height) < kSamePlace;
}

// Starts at the parent, so a node is not its own ancestor.
bool isAncestor(const Node* ancestor, const Node* node) {
    for (const Node* n = node->getParent(); n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// The class name without the engine's namespace, the node's own name after it.
std::string classAndName(const Node& node) {
    std::string out = SceneQuery::className(node);
    // 8 is the length of "engine::". Names from other namespaces keep their prefix.
    if (out.rfind("engine::", 0) == 0) out.erase(0, 8);
    if (!node.getName().empty()) out += " '" + node.getName() + "'";
    return out;
}

// Starts at the node itself, so a MenuItem is its own button. A picture nested deeper finds the
// nearest MenuItem above it, or null when there is none.
const MenuItem* buttonOf(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent())
        if (const auto* item = dynamic_cast<const MenuItem*>(n)) return item;
    return nullptr;
}

// The nearest ancestor that is one of the game's own classes: where to look for the node.
std::string ownerOf(const Node& node) {
    // The search begins at the parent, so a node of a game class is reported under what holds it
    // and not under itself. The result is empty when every ancestor is an engine class.
    for (const Node* n = node.getParent(); n; n = n->getParent()) {
        const std::string name = SceneQuery::className(*n);
        if (name.rfind("engine::", 0) != 0) return name;
    }
    return {};
}

std::string oneLine(std::string text) {
    // The search can resume at the same place because the break there has become a backslash and
    // an n, neither of which matches again.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, "\\n");
    return text;
}

std::string boxText(const Rect& box) {
    char out[96];
    std::snprintf(out, sizeof out, "[%.1f,%.1f %.1fx%.1f]", box.origin.x, box.origin.y,
                  box.size.width, box.size.height);
    return out;
}

// What the node itself paints, in node space; nothing for nodes that paint nothing the
// player reads or that cover (letters, containers, fully transparent nodes).
std::optional<Rect> paintedRect(Node& node) {
    // The displayed opacity belongs to this node alone here; collect still visits the children of
    // a node that is dropped for it.
    if (node.getDisplayedOpacity() == 0) return std::nullopt;
    Rect rect;
    // Tested ahead of Sprite so that a letter is dropped even where it is a Sprite too. The
    // label's own painted rect already stands for its letters.
    if (dynamic_cast<LabelLetter*>(&node)) return std::nullopt;
    if (auto* label = dynamic_cast<Label*>(&node)) {
        if (label->getString().empty() || label->getTextColor().a == 0) return std::nullopt;
        rect = label->getPaintedRect();
    } else if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        rect = sprite->getPaintedRect();
    } else if (dynamic_cast<NineSliceSprite*>(&node) || dynamic_cast<ColorLayer*>(&node)) {
        rect = {0, 0, node.getContentSize().width, node.getContentSize().height};
    } else {
        return std::nullopt;
    }
    if (rect.size.width <= 0 || rect.size.height <= 0) return std::nullopt;
    return rect;
}

// The tolerance favours containment: inner may stick out by up to 0.01 on any side and still count
// as inside.
bool containsRect(const Rect& outer, const Rect& inner) {
    return outer.getMinX() <= inner.getMinX() + kOverlapTolerance &&
           outer.getMinY() <= inner.getMinY() + kOverlapTolerance &&
           outer.getMaxX() >= inner.getMaxX() - kOverlapTolerance &&
           outer.getMaxY() >= inner.getMaxY() - kOverlapTolerance;
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // Clamping gives boxes that do not meet a size of zero instead of a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// The rows hold plain character pointers, so the strings behind them must outlive this object.
LayoutCheck::LayoutCheck(Size screen, std::vector<MeantOverlap> meant)
    : screen_(screen), meant_(std::move(meant)) {}

// label must be of kind Text. A row matches when its label, other and owner all fit, and a null
// label or owner fits anything. The row for "ending_pop.png" thus excuses that picture over any
// label, but only when the nearest game class above the picture is MessageLayer.
bool LayoutCheck::isMeant(const Drawn& label, const Drawn& other) const {
    const auto* text = static_cast<const Label*>(label.node);
    const MenuItem* button = buttonOf(*other.node);
    const auto* otherText =
        other.kind == Drawn::Kind::Text ? static_cast<const Label*>(other.node) : nullptr;
    for (const MeantOverlap& m : meant_) {
        const bool labelMatches =
            !m.label || text->getName() == m.label || text->getString() == m.label;
        // other must not be null, unlike the two optional fields. The button's name is tried as
        // well, so one row can cover all the pictures nested in a button.
        const bool otherMatches = other.node->getName() == m.other || other.picture == m.other ||
                                  (otherText && otherText->getString() == m.other) ||
                                  (button && button->getName() == m.other);
        if (labelMatches && otherMatches &&
            (!m.owner || SceneQuery::matchesClassName(ownerOf(*other.node), m.owner)))
            return true;
    }
    return false;
}

std::optional<LayoutCheck::Drawn> LayoutCheck::drawnOf(Node& node, const Rect& screen) {
    using Kind = Drawn::Kind;
    const std::optional<Rect> rect = paintedRect(node);
    const bool colorLayer = dynamic_cast<ColorLayer*>(&node) != nullptr;
    // A clear ColorLayer paints nothing but goes on, because at full-screen size it still
    // separates the layers of the screen. Its box then comes from the content size.
    if (!rect && !colorLayer) return std::nullopt;
    Drawn d;
    d.node = &node;
    d.box = node.getNodeToWorldTransform().applyToRect(
        rect.value_or(Rect{0, 0, node.getContentSize().width, node.getContentSize().height}));
    // The label test comes first, so a label as large as the screen stays text and does not become
    // a backdrop. The backdrop test comes before the opacity test, so a faint full-screen dimmer
    // is kept.
    if (dynamic_cast<Label*>(&node)) {
        d.kind = Kind::Text;
    } else if (containsRect(d.box, screen)) {
        d.kind = Kind::Backdrop;  // a dimmer or a screen of its own, even a clear blocker
    } else if (!rect || node.getDisplayedOpacity() < kVeilOpacity) {
        return std::nullopt;  // clear, or a veil
    } else {
        d.kind = Kind::Picture;
        // Pictures with an opacity from 128 to 254 cover a label but do not hide what is beneath
        // them from hiddenBetween.
        d.opaque = node.getDisplayedOpacity() == 255;
        d.picture = SceneQuery::pictureName(node);
    }
    return d;
}

std::vector<LayoutCheck::Drawn> LayoutCheck::collect(Node* root) const {
    const Rect screen{0, 0, screen_.width, screen_.height};
    std::vector<Drawn> drawn;  // in drawing order
    // The lambda gets itself as self because it cannot call itself by name. An invisible node ends
    // the walk for its whole subtree.
    auto visit = [&](auto&& self, Node* node) -> void {
        if (!node->isVisible()) return;
        // The split below needs sorted children: those with a negative z order are drawn before
        // their parent, the others after it. Unsorted, the first loop would stop too early and the
        // list would no longer follow the drawing order.
        node->sortChildren();
        const std::vector<Node*>& children = node->getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            self(self, children[i]);
        if (std::optional<Drawn> d = drawnOf(*node, screen)) drawn.push_back(std::move(*d));
        for (; i < children.size(); ++i) self(self, children[i]);
    };
    if (root) visit(visit, root);
    return drawn;
}

std::vector<LayoutCheck::Finding> LayoutCheck::check(Node* root) const {
    using Kind = Drawn::Kind;
    const std::vector<Drawn> drawn = collect(root);
    const Rect screen{0, 0, screen_.width, screen_.height};

    auto part = [](const Drawn& d) {
        std::string what;
        if (d.kind == Kind::Text) {
            what = "label \"" + oneLine(static_cast<const Label*>(d.node)->getString()) + "\"";
        } else {
            what = "picture " + (d.picture.empty() ? std::string("(no name)") : d.picture);
        }
        what += " (" + classAndName(*d.node);
        // A button is named for pictures only, where it tells which control lies over the label.
        const MenuItem* button = d.kind == Kind::Text ? nullptr : buttonOf(*d.node);
        if (button) what += ", button " + classAndName(*button);
        const std::string owner = ownerOf(*d.node);
        if (!owner.empty()) what += " in " + owner;
        return Part{what + ")", d.box};
    };
    // A picture drawn between the two (by index) that hides their common part at full
    // opacity: what lies above it does not reach the label there.
    auto hiddenBetween = [&](size_t lower, size_t upper, const Rect& common) {
        // One picture has to hold the whole common part. Two that hide it only together do not
        // count, and neither does a backdrop.
        for (size_t k = lower + 1; k < upper; ++k)
            if (drawn[k].kind == Kind::Picture && drawn[k].opaque &&
                containsRect(drawn[k].box, common))
                return true;
        return false;
    };

    std::vector<Finding> findings;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& label = drawn[i];
        if (label.kind != Kind::Text || !overlap(label.box, screen))
            continue;  // wholly off: unseen
        // A label that spans -5 to 95 across overlaps the screen but is not inside it, so it is
        // reported here. It still goes through the comparisons below and can give further
        // findings.
        if (!containsRect(screen, label.box))
            findings.push_back({Finding::Kind::OffScreen, part(label), {"the screen", screen}});
        bool behind = false;  // under a backdrop: what lies above it is another layer of the screen
        // Starting after i leaves only what is drawn above the label. It also means a pair of
        // crossing labels is looked at once, with the lower one as the subject.
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const Drawn& other = drawn[j];
            if (other.kind == Kind::Backdrop) {
                behind = true;
                continue;
            }
            // Kinship is tested both ways: a child with a negative z order is drawn before its own
            // plate, and a label may have children that paint over it.
            if ((behind && other.kind == Kind::Picture) || !overlap(label.box, other.box) ||
                isAncestor(other.node, label.node) || isAncestor(label.node, other.node))
                continue;
            // Two labels are tried in both roles, since a row may name either one. The kind test
            // must precede the swapped call, which treats other as a Label.
            if (isMeant(label, other) || (other.kind == Kind::Text && isMeant(other, label)))
                continue;
            if (other.kind == Kind::Text &&
                sameText(*label.node, *other.node, label.box, other.box))
                continue;  // reads as one
            if (hiddenBetween(i, j, intersection(label.box, other.box))) continue;
            findings.push_back({other.kind == Kind::Text ? Finding::Kind::CrossedByLabel
                                                         : Finding::Kind::CoveredByPicture,
                                part(label), part(other)});
        }
    }
    return findings;
}

std::string LayoutCheck::describe(const Finding& f) {
    const std::string label = f.label.what + " " + boxText(f.label.box);
    const std::string other = f.other.what + " " + boxText(f.other.box);
    switch (f.kind) {
        case Finding::Kind::OffScreen:
            return label + " leaves " + other;
        case Finding::Kind::CrossedByLabel:
            return label + " is crossed by " + other;
        case Finding::Kind::CoveredByPicture:
            return label + " is covered by " + other;
    }
    // Reached only by a kind outside the enumerators above.
    return label;
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. A wider row excuses more: with the label null, only the picture and its owner limit it.
const std::vector<LayoutCheck::MeantOverlap>& LayoutCheck::gameOverlaps() {
    static const std::vector<MeantOverlap> table = {
        {nullptr, "ending_pop.png", "MessageLayer",
         "the tutorial window lies over the screen it explains"},
        {nullptr, "money_effect.png", "HeaderMenuLayer",
         "a won amount pops over the money plate for a moment"},
        {nullptr, "job_fukidasi.png", "WorkScene",
         "the wife's tap bubbles pop up over the shift panel"},
        {nullptr, "slot_darumamessage.png", "SlotPlayScene",
         "the slam game's opening line, on its strip over the pay table"},
        {nullptr, "kyabamisebar.png", "SlotPlayScene",
         "the slam game's clock, on its strip's lower edge over the pay table"},
        {nullptr, "demo_popup.png", "DemoScene",
         "the engine demo's popup slides over its screen, no dimmer"},
    };
    return table;
}

}  // namespace host
